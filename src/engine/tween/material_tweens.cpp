/*
 * Builds value tweens that read and write one named material property through a getter and a
 * setter lambda. The overloads without a property name forward to the named ones with "_Color".
 * Each named version checks the property first and then hands its lambdas to OnTarget, which deals
 * with a null material and ties the tween to it. The lambdas hold their own copy of the name, so
 * the caller's string need not outlive the call.
 */
#include "engine/tween/material_tweens.h"

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/tween/targeted_tween.h"

namespace engine {
namespace Tweens {
namespace {

// Only warns; the tween is built either way. A null material passes silently here because OnTarget
// reports it.
void CheckProperty(const Material* material, const std::string& property) {
  if (material && !material->HasProperty(property))
    Log::Warning("Tweening material property '" + property + "' that '" + material->name() +
                     "' does not have",
                 material);
}

}  // namespace

std::shared_ptr<ValueTween<Color>> ColorTo(Material* material, Color to, float duration) {
  return ColorTo(material, to, "_Color", duration);
}

std::shared_ptr<ValueTween<Color>> ColorTo(Material* material, Color to,
                                           const std::string& property, float duration) {
  CheckProperty(material, property);
  return OnTarget<Color>(
      "ColorTo", material, [property](Material& m) { return m.GetColor(property); },
      [property](Material& m, const Color& c) { m.SetColor(property, c); }, to, duration);
}

std::shared_ptr<ValueTween<float>> Fade(Material* material, float alpha, float duration) {
  return Fade(material, alpha, "_Color", duration);
}

std::shared_ptr<ValueTween<float>> Fade(Material* material, float alpha,
                                        const std::string& property, float duration) {
  CheckProperty(material, property);
  return OnTarget<float>(
      "Fade", material, [property](Material& m) { return m.GetColor(property).a; },
      [property](Material& m, float a) {
        // Reads the colour again on every write so that only alpha is replaced; a change to red,
        // green or blue made while the fade runs is kept.
        Color c = m.GetColor(property);
        c.a = a;
        m.SetColor(property, c);
      },
      alpha, duration);
}

std::shared_ptr<ValueTween<float>> FloatTo(Material* material, float to,
                                           const std::string& property, float duration) {
  CheckProperty(material, property);
  return OnTarget<float>(
      "FloatTo", material, [property](Material& m) { return m.GetFloat(property); },
      [property](Material& m, float v) { m.SetFloat(property, v); }, to, duration);
}

}  // namespace Tweens
}  // namespace engine
