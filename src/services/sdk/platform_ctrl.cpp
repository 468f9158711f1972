/*
 * Creates the Android SDK object, whose constructor does the start-up logging; a repeated call
 * replaces it.
 */
#include "services/sdk/platform_ctrl.h"

void PlatformCtrl::CheckPlatform() { sdk_ = std::make_unique<ZelkSdkAndroid>(); }
