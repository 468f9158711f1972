/*
 * Keeps the resource switches in one record per world and hands out references into it, so a write
 * through an accessor is what later readers in the same world see. The list digest and the
 * platform address are worked out afresh from that record on each call.
 */
#include "framework/resources/resource_const.h"

#include "engine/app/application.h"
#include "framework/core/world_local.h"

namespace {
struct ResourceSwitches {
  bool UpdateDebugMode = false;
  bool DebugMode = false;
  bool PreMode = false;
  bool UpdateMode = true;
  bool ResourceBundleMode = false;
  bool testRes = false;
  std::string testResJson;
  std::string webUrl;
  std::optional<ResJsonParent> ResJson;
};
ResourceSwitches& Switches() { return framework::WorldLocal<ResourceSwitches>(); }
}  // namespace

bool& ResourceConst::UpdateDebugMode() { return Switches().UpdateDebugMode; }
bool& ResourceConst::DebugMode() { return Switches().DebugMode; }
bool& ResourceConst::PreMode() { return Switches().PreMode; }
bool& ResourceConst::UpdateMode() { return Switches().UpdateMode; }
bool& ResourceConst::ResourceBundleMode() { return Switches().ResourceBundleMode; }
bool& ResourceConst::testRes() { return Switches().testRes; }
std::string& ResourceConst::testResJson() { return Switches().testResJson; }
std::string& ResourceConst::webUrl() { return Switches().webUrl; }
std::optional<ResJsonParent>& ResourceConst::ResJson() { return Switches().ResJson; }

std::string ResourceConst::DataPath() { return engine::Application::dataPath(); }

std::string ResourceConst::fileMD5() {
  const auto& json = ResJson();
  // Both levels are optional: a configuration can be set while its data is still absent, and
  // neither may be read through while empty.
  if (!json || !json->data) return "";
  return PreMode() ? json->data->PreResFileMD5 : json->data->ResFileMD5;
}

std::string ResourceConst::WebUrl() {
  switch (engine::Application::platform()) {
    // Joined without a separator, so webUrl has to end in a slash: "res/" gives "res/Android/",
    // but "res" gives "resAndroid/".
    case engine::RuntimePlatform::Android: return webUrl() + "Android/";
    case engine::RuntimePlatform::WindowsPlayer: return webUrl() + "PC/";
    case engine::RuntimePlatform::IPhonePlayer: return webUrl() + "IOS/";
    default: return webUrl();
  }
}
