#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/scene/behaviour.h"

struct ColorGroup;

// What the two colour receivers share: the materials below the object, the colours a blend
// starts from, the colours at start (restored on clear) and the blend toward the current
// preset's colour for `key`. Alpha is never blended: it keeps the cached starting alpha.
class GlobalColorReceiver : public engine::Behaviour {
  ENGINE_OBJECT(GlobalColorReceiver, engine::Behaviour)

  static constexpr const char* kDefaultKey = "Default";

  // Refills the starting colours from the materials; `cacheFirst` also keeps them as the
  // colours to return to on clear.
  void CacheColor(bool cacheFirst);
  // One blend step toward the current preset (nothing when it is finished or lacks `key`).
  void ChangeColor();

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

  std::string key;
  engine::Color TargetColor = engine::Color::white();  // editor data, not read
  std::vector<engine::Ref<engine::Material>> allMat;
  std::map<int, engine::Color> startColorDic;   // material instance id -> blend start
  std::map<int, engine::Color> sourceColorDic;  // material instance id -> colour at start

 protected:
  GlobalColorReceiver() = default;
  // The colour property this receiver drives on `material`, or none.
  virtual std::optional<std::string> ColorPropertyOf(const engine::Material& material) const = 0;
  // Called for a material without a property while caching.
  virtual void OnNoColorProperty(const engine::Material& /*material*/) {}
  // Whether a blend starts from the previous preset's colour when that preset has the key.
  virtual bool BlendsFromLastGroup() const { return false; }

 private:
  void OnStartColorChange(const ColorGroup& group);
  void OnColorChangeClear();
  void CollectMaterials();

  bool subscribed_ = false;
};
