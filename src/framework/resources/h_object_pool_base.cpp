/*
 * Keeps idle objects in a list and reuses them before making new ones through AddNewItem. Pop
 * takes an object out of the list and Push puts it back, while the flags decide whether it is also
 * switched on or off and moved between the show and hide parents. Awake creates the parents the
 * flags ask for, so it has to run before objects are moved to them.
 */
#include "framework/resources/h_object_pool_base.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/math/vector3.h"

ENGINE_REGISTER(HObjectPoolBase);

namespace {
engine::Transform* MakeChild(const std::string& name, engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::New(name);
  if (!go) return nullptr;  // the app is quitting
  go->transform()->SetParent(parent, false);
  go->transform()->set_localPosition(engine::Vector3::zero());
  return go->transform();
}
}  // namespace

void HObjectPoolBase::Awake() {
  // commonParent comes first because the show and hide parents are created beneath it. One that is
  // already set is kept.
  if (!commonParent) {
    if (engine::Transform* t = MakeChild(CommonParentName(), transform())) commonParent = t->gameObject();
  }
  if (creatShowParent) showParent = MakeChild(kShowName, CommonParentTransform());
  if (creatHideParent) hideParent = MakeChild(kHideName, CommonParentTransform());
}

void HObjectPoolBase::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("hideDisable", hideDisable);
  v("hideChangeParent", hideChangeParent);
  v("creatHideParent", creatHideParent);
  v("hideParent", hideParent);
  v("hideRevertTransform", hideRevertTransform);
  v("showChangeParent", showChangeParent);
  v("creatShowParent", creatShowParent);
  v("showParent", showParent);
  v("commonParent", commonParent);
}

engine::Transform* HObjectPoolBase::CommonParentTransform() const {
  engine::GameObject* parent = commonParent.get();
  return parent ? parent->transform() : nullptr;
}

engine::GameObject* HObjectPoolBase::Pop() {
  engine::GameObject* obj = nullptr;
  if (!pool.empty()) {
    // The object given back last is taken first. An entry destroyed while idle yields null, and a
    // new object is made instead.
    obj = pool.back().get();
    pool.pop_back();
  }
  if (!obj) obj = AddNewItem();
  if (!obj) return nullptr;
  if (hideDisable) obj->SetActive(true);
  if (showChangeParent) obj->transform()->SetParent(showParent.get(), true);
  return obj;
}

void HObjectPoolBase::Push(engine::GameObject* obj) {
  if (!engine::IsAlive(obj)) {
    engine::Log::Error("An object pool was given back a null or destroyed object", this);
    return;
  }
  // A second give-back would let two takers share one object.
  if (std::any_of(pool.begin(), pool.end(), [obj](const auto& idle) { return idle.get() == obj; })) {
    engine::Log::Warning("'" + obj->name() + "' is already idle in its pool; the give-back is ignored", this);
    return;
  }
  pool.emplace_back(obj);
  if (hideDisable) obj->SetActive(false);
  if (hideChangeParent) {
    engine::Transform* t = obj->transform();
    t->SetParent(hideParent.get(), true);
    if (hideRevertTransform) {
      // Done after the change of parent, so the zeros are relative to hideParent; the scale is not
      // reset.
      t->set_localPosition(engine::Vector3::zero());
      t->set_localEulerAngles(engine::Vector3::zero());
    }
  }
}

void HObjectPoolBase::AddPoolItem(float count) {
  // Rounds up: 2.1 adds 3 objects, while zero or a negative count adds none.
  const int n = count > 0 ? static_cast<int>(std::ceil(count)) : 0;
  // New objects go through Push, so they are hidden in the same way as returned ones.
  for (int i = 0; i < n; ++i)
    if (engine::GameObject* obj = AddNewItem()) Push(obj);
}

int HObjectPoolBase::idleCount() const {
  // A destroyed object's entry can stay in the list until Pop reaches it, so such entries are not
  // counted.
  return static_cast<int>(std::count_if(pool.begin(), pool.end(), [](const auto& idle) { return idle.get(); }));
}
