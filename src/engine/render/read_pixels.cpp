/*
 * Fills a rectangle of a texture with a single colour, taken from the active render texture, else
 * the main camera, else black.
 */
#include "engine/render/read_pixels.h"

#include <cmath>

#include "engine/assets/texture2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"

namespace engine {

void ReadPixels(Texture2D& target, const Rect& source, int destX, int destY) {
  Color c = Color::black();
  if (RenderTexture* rt = RenderTexture::active()) c = rt->contents();
  else if (Camera* cam = Camera::main()) c = cam->backgroundColor;
  // A width of 9.6 writes 10 columns; a negative one writes none.
  int w = static_cast<int>(std::lround(source.width)), h = static_cast<int>(std::lround(source.height));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) target.SetPixel(destX + x, destY + y, c);
}

}  // namespace engine
