/*
 * Brings the SDK side up in a fixed order: settings, their run-time copy, the platform start, then
 * analytics reporting. The copy exists on both the found and the missing-asset path, so later
 * steps can rely on it.
 */
#include "services/sdk/zelk_sdk_controller.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "services/analytics/analytic_helper.h"
#include "services/sdk/platform_ctrl.h"

ENGINE_REGISTER(ZelkSdkController);

void ZelkSdkController::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("settings", settings);
}

void ZelkSdkController::Init() {
  Super::Init();
  if (!settings) settings = engine::Resources::Load<ZelkSDKSettings>(ZelkSDKSettings::kResourcePath);
  if (!settings) {
    // A build without the asset runs with every SDK switch off.
    engine::Log::Error(std::string("ZelkSdkController: the settings asset \"") + ZelkSDKSettings::kResourcePath +
                       "\" is missing; SDK switches are off");
    // The leading :: is needed because the member of the same name hides the type inside this
    // class.
    ZelkSdkData = std::make_unique<::ZelkSdkData>();
  } else {
    ZelkSdkData = std::make_unique<::ZelkSdkData>(::ZelkSdkData::CopyOf(*settings));
  }
  // The temporary owns the SDK object it creates, so both are gone when this statement ends.
  PlatformCtrl().CheckPlatform();
  // From here on the analytics queues exist.
  ZelkGameLibs::AnalyticHelper* analytics = ZelkGameLibs::AnalyticHelper::Instance();
  if (analytics) analytics->InitReport();
}
