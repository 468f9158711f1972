/*
 * Forwards static calls for sky, fog, ambient light and environment refreshes to a state object
 * held by the current world. Each call looks that state up again and caches nothing, so after a
 * change of world the same getter answers for the new one.
 */
#include "engine/render/render_settings.h"

#include "engine/render/material.h"
#include "engine/scene/world.h"

namespace engine {
namespace {
// The reference belongs to the world that is current now, so use it at once and do not keep it
// across a change of world.
RenderSettingsState& S() { return World::Current().System<RenderSettingsState>(); }
}  // namespace

Material* RenderSettings::skybox() { return S().skybox.get(); }
// Null is accepted and leaves the world without a skybox material.
void RenderSettings::set_skybox(Material* m) { S().skybox = m; }
bool RenderSettings::fog() { return S().fog; }
void RenderSettings::set_fog(bool on) { S().fog = on; }
FogMode RenderSettings::fogMode() { return S().fogMode; }
void RenderSettings::set_fogMode(FogMode mode) { S().fogMode = mode; }
Color RenderSettings::fogColor() { return S().fogColor; }
void RenderSettings::set_fogColor(const Color& c) { S().fogColor = c; }
float RenderSettings::fogDensity() { return S().fogDensity; }
// Stored as given, without a range check, as are the distances and the ambient intensity.
void RenderSettings::set_fogDensity(float d) { S().fogDensity = d; }
float RenderSettings::fogStartDistance() { return S().fogStartDistance; }
void RenderSettings::set_fogStartDistance(float d) { S().fogStartDistance = d; }
float RenderSettings::fogEndDistance() { return S().fogEndDistance; }
void RenderSettings::set_fogEndDistance(float d) { S().fogEndDistance = d; }
Color RenderSettings::ambientLight() { return S().ambientLight; }
void RenderSettings::set_ambientLight(const Color& c) { S().ambientLight = c; }
AmbientMode RenderSettings::ambientMode() { return S().ambientMode; }
void RenderSettings::set_ambientMode(AmbientMode mode) { S().ambientMode = mode; }
float RenderSettings::ambientIntensity() { return S().ambientIntensity; }
void RenderSettings::set_ambientIntensity(float i) { S().ambientIntensity = i; }

// The count lives in the world's state, so it starts at 0 for each world.
void DynamicGI::UpdateEnvironment() { ++S().environmentUpdates; }
int DynamicGI::updateEnvironmentCount() { return S().environmentUpdates; }

}  // namespace engine
