/*
 * Gives each object an instance id and a life token shared with its handles. The token points at
 * the object until MarkDestroyed or the destructor clears it; from then on a Ref reads as null,
 * even while the memory still exists. The static destroy functions hand the work to the current
 * world and do nothing for a null object or without a world.
 */
#include "engine/core/object.h"

#include <atomic>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace engine {
namespace {
std::atomic<int> g_nextInstanceId{1};
}

const TypeInfo& Object::StaticType() {
  static const TypeInfo info = [] {
    TypeInfo t;
    t.name = "Object";
    return t;
  }();
  return info;
}
ENGINE_REGISTER(Object);

Object::Object()
    : instanceId_(g_nextInstanceId.fetch_add(1, std::memory_order_relaxed)),
      token_(std::make_shared<LifeToken>()) {
  token_->object = this;
}

// Covers objects deleted without MarkDestroyed, so that their handles read as null too.
Object::~Object() {
  if (token_) token_->object = nullptr;
}

std::string Object::ToString() const { return name_ + " (" + GetType().name + ")"; }

void Object::Fields(FieldVisitor&) {}

void Object::MarkDestroyed() {
  destroyed_ = true;
  if (token_) token_->object = nullptr;
}

void Object::DestroyNow() { MarkDestroyed(); }

void Object::Destroy(Object* obj, float delay) {
  if (!obj) return;
  if (World* w = World::CurrentOrNull()) w->Destroy(obj, delay);
}

void Object::DestroyImmediate(Object* obj) {
  if (!obj) return;
  if (World* w = World::CurrentOrNull()) w->DestroyImmediate(obj);
}

void Object::DontDestroyOnLoad(Object* obj) {
  if (!obj) return;
  if (World* w = World::CurrentOrNull()) w->DontDestroyOnLoad(obj);
}

}  // namespace engine
