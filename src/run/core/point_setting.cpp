#include "run/core/point_setting.h"

#include <string>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "framework/core/world_local.h"

ENGINE_REGISTER(PointSetting);

namespace {
struct PointSettingStatics {
  engine::Ref<PointSetting> instance;
};
PointSettingStatics& Statics() { return framework::WorldLocal<PointSettingStatics>(); }
}  // namespace

void PointSetting::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("pointItem", pointItem);
  v("ArrowObject", ArrowObject);
}

PointSetting* PointSetting::Instance() {
  PointSettingStatics& s = Statics();
  if (!s.instance) {
    PointSetting* loaded = engine::Resources::Load<PointSetting>(kResourcePath);
    if (!loaded) {
      engine::Log::Error(std::string("PointSetting: no settings asset at \"") + kResourcePath +
                         "\"; no point type has a row");
      loaded = engine::World::Current().CreateObject<PointSetting>();
    }
    s.instance = loaded;
    loaded->FillPointDic();
  }
  return s.instance.get();
}

void PointSetting::FillPointDic() {
  pointDic.clear();
  // The index holds copies: an edit through GetItem leaves pointItem unchanged, and its pointer is
  // good only until the next fill clears the map.
  for (const PointSettingItem& item : pointItem) pointDic.insert_or_assign(item.type, item);
}

PointSettingItem* PointSetting::GetItem(int type) {
  auto it = pointDic.find(type);
  return it == pointDic.end() ? nullptr : &it->second;
}

std::optional<std::string> PointSetting::GetObj(int type) const {
  const std::string* path = ObjPath(type);
  if (!path) return std::nullopt;
  return *path;
}

const std::string* PointSetting::ObjPath(int type) const {
  auto it = pointDic.find(type);
  return it == pointDic.end() ? nullptr : &it->second.prefab;
}
