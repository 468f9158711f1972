/*
 * Encodes an image to PNG in memory through libpng's simplified API, then passes the finished
 * bytes to WriteFileAtomic. Nothing is written unless encoding succeeds.
 */
#include "engine/render/png_writer.h"

#include <png.h>

#include <vector>

#include "engine/app/file_io.h"
#include "engine/assets/texture2d.h"

namespace engine {

bool WritePngFile(const std::string& path, const Texture2D& image, std::string* error) {
  // Always returns false, so each failure can be reported and returned in one statement; error may
  // be null.
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (image.width() <= 0 || image.height() <= 0) return fail("the image is empty");
  png_image info{};
  info.version = PNG_IMAGE_VERSION;
  info.width = static_cast<png_uint_32>(image.width());
  info.height = static_cast<png_uint_32>(image.height());
  info.format = PNG_FORMAT_RGBA;
  // Rows are stored bottom to top; a negative stride tells the encoder so.
  png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(info));
  png_alloc_size_t size = 0;
  // With no buffer given, libpng only works out the size needed. The second call then does the
  // actual encoding.
  if (!png_image_write_to_memory(&info, nullptr, &size, 0, image.pixels().data(), stride, nullptr))
    return fail(std::string("PNG encoding failed: ") + info.message);
  std::vector<unsigned char> buffer(size);
  if (!png_image_write_to_memory(&info, buffer.data(), &size, 0, image.pixels().data(), stride,
                                 nullptr))
    return fail(std::string("PNG encoding failed: ") + info.message);
  png_image_free(&info);
  // Uses size as updated by the second call, the number of bytes really written.
  std::string bytes(reinterpret_cast<const char*>(buffer.data()), size);
  return WriteFileAtomic(path, bytes, error);
}

}  // namespace engine
