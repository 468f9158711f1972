/*
 * Wraps a texture's pixels in a TextureView that borrows them, so the texture must outlive the
 * view.
 */
#include "engine/render/texture_sampler.h"

#include "engine/assets/texture2d.h"

namespace engine {

TextureView TextureView::Of(const Texture2D* t) {
  TextureView view;
  if (!t || t->width() <= 0 || t->height() <= 0) return view;
  const auto& px = t->pixels();
  // A buffer shorter than four bytes per pixel gives the empty view, because SampleTexture indexes
  // by width and height alone.
  if (px.size() < static_cast<size_t>(t->width()) * static_cast<size_t>(t->height()) * 4)
    return view;
  view.pixels = px.data();
  view.width = t->width();
  view.height = t->height();
  return view;
}

TextureView TextureView::OfObject(const Object* texture) {
  return Of(dynamic_cast<const Texture2D*>(texture));
}

}  // namespace engine
