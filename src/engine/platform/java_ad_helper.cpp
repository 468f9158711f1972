/*
 * Keeps one flag per world, false until SetCurrentActivity sets it; nothing here sets it back.
 */
#include "engine/platform/java_ad_helper.h"

#include "engine/scene/world.h"

namespace engine {
namespace {
JavaAdHelper& Sys() { return World::Current().System<JavaAdHelper>(); }
}  // namespace

void JavaAdHelper::SetCurrentActivity() { Sys().hasActivity_ = true; }
bool JavaAdHelper::hasActivity() { return Sys().hasActivity_; }

}  // namespace engine
