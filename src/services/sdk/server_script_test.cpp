/*
 * Writes one fixed info line to the log and keeps no state.
 */
#include "services/sdk/server_script_test.h"

#include "engine/core/log.h"

void ServerScriptTest::TestMethod() { engine::Log::Info("ServerScriptTest TestMethod"); }
