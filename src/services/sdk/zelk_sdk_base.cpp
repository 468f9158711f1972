/*
 * Constructing the Android variant writes the check's log line at once, without a call to Init.
 */
#include "services/sdk/zelk_sdk_base.h"

#include "services/sdk/server_script_test.h"

ZelkSdkAndroid::ZelkSdkAndroid() { ServerScriptTest().TestMethod(); }
