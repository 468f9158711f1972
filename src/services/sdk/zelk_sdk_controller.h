#pragma once
#include <memory>

#include "engine/core/object.h"
#include "framework/core/mono_singleton.h"
#include "services/sdk/zelk_sdk_data.h"
#include "services/sdk/zelk_sdk_settings.h"

// The SDK side's component singleton: copies the SDK settings into run-time data when it is
// first initialised.
class ZelkSdkController : public ZelkGameLibs::MonoSingleton<ZelkSdkController> {
  ENGINE_OBJECT(ZelkSdkController, ZelkGameLibs::MonoSingleton<ZelkSdkController>)

  void Init() override;
  void Fields(engine::FieldVisitor& v) override;

  // Editor-set; otherwise looked up when the controller initialises.
  engine::Ref<ZelkSDKSettings> settings;
  std::unique_ptr<::ZelkSdkData> ZelkSdkData;
};
