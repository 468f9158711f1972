/*
 * Tracks an off-screen image by its size, a created flag and one colour, with no pixel storage.
 * The active texture is kept in the current world, and temporaries are objects of that world,
 * which callers give back through ReleaseTemporary.
 */
#include "engine/render/render_texture.h"

#include "engine/core/fields.h"
#include "engine/render/render_targets.h"
#include "engine/scene/world.h"

namespace engine {

ENGINE_REGISTER(RenderTexture);

RenderTexture::RenderTexture(int w, int h, int d) : width(w), height(h), depth(d) {}

bool RenderTexture::Create() {
  // A zero or negative side fails, and also clears the flag of a texture created earlier.
  created_ = width > 0 && height > 0;
  return created_;
}

void RenderTexture::Release() { created_ = false; }

RenderTexture* RenderTexture::active() {
  return World::Current().System<RenderTargets>().active.get();
}

void RenderTexture::set_active(RenderTexture* texture) {
  World::Current().System<RenderTargets>().active = texture;
}

RenderTexture* RenderTexture::GetTemporary(int w, int h, int d) {
  auto* rt = World::Current().CreateObject<RenderTexture>(w, h, d);
  rt->set_name("TempBuffer");
  rt->Create();
  return rt;
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
  if (!IsAlive(texture)) return;
  // Deselected before it is destroyed, so later reads do not go to it.
  if (active() == texture) set_active(nullptr);
  Object::DestroyImmediate(texture);
}

void RenderTexture::Fields(FieldVisitor& v) {
  Object::Fields(v);
  v("width", width);
  v("height", height);
  v("depth", depth);
  v("antiAliasing", antiAliasing);
}

}  // namespace engine
