/*
 * Converts between PNG bytes and Texture2D through libpng's png_image interface, with RGBA pixels
 * of 8 bits per channel. Both directions pass a negative row stride, so a picture decoded and
 * encoded again stays upright. Decoding fills a local buffer and changes the texture after the
 * last libpng call has succeeded.
 */
#include "engine/assets/png_codec.h"

#include <png.h>

#include <cstring>

#include "engine/assets/texture2d.h"

namespace engine {

bool DecodePng(std::span<const uint8_t> data, Texture2D& out, std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  // The size test comes first because the signature check reads eight bytes.
  if (data.size() < 8 || png_sig_cmp(data.data(), 0, 8) != 0) {
    error = "not a PNG file";
    return false;
  }
  if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) {
    error = std::string("broken PNG: ") + image.message;
    png_image_free(&image);
    return false;
  }
  // Checked before the pixel buffer is allocated: at the limit, 16384 x 16384 x 4 bytes is 1 GiB.
  if (image.width == 0 || image.height == 0 || image.width > kMaxPngSide ||
      image.height > kMaxPngSide) {
    error = "PNG size " + std::to_string(image.width) + "x" + std::to_string(image.height) +
            " is not supported";
    png_image_free(&image);
    return false;
  }
  // Set after the header is read, which fills in the file's own format, and before the size and
  // stride macros, which depend on it.
  image.format = PNG_FORMAT_RGBA;
  const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  // A negative stride stores the file's top row last: textures keep rows bottom to top.
  const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), stride, nullptr)) {
    error = std::string("broken PNG: ") + image.message;
    png_image_free(&image);
    return false;
  }
  out.Resize(w, h);
  out.pixels() = std::move(pixels);
  return true;
}

std::vector<uint8_t> EncodePng(const Texture2D& texture) {
  if (texture.width() <= 0 || texture.height() <= 0) return {};
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(texture.width());
  image.height = static_cast<png_uint_32>(texture.height());
  image.format = PNG_FORMAT_RGBA;
  // For a texture 4 pixels wide this is -16, and libpng takes the buffer's last row as the top of
  // the picture.
  const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  png_alloc_size_t size = 0;
  // With a null buffer libpng only reports the size needed; the second call writes the data.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, texture.pixels().data(), stride, nullptr))
    return {};
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, texture.pixels().data(), stride, nullptr))
    return {};
  out.resize(size);
  return out;
}

}  // namespace engine
