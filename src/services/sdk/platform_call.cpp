/*
 * Reads the country from the app state on each call and caches nothing.
 */
#include "services/sdk/platform_call.h"

#include "engine/app/app_state.h"

std::string PlatformCallAND::GetCountryCode() { return engine::App().localeCountry; }
