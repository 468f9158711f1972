#pragma once
#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/tween/value_tween.h"

namespace engine {

class Material;

// Shortcuts for material properties by name ("_Color" when none is given); each targets the
// material. A property the material does not have is logged and then set anyway.
namespace Tweens {

std::shared_ptr<ValueTween<Color>> ColorTo(Material* material, Color to, float duration);
std::shared_ptr<ValueTween<Color>> ColorTo(Material* material, Color to,
                                           const std::string& property, float duration);
std::shared_ptr<ValueTween<float>> Fade(Material* material, float alpha, float duration);
std::shared_ptr<ValueTween<float>> Fade(Material* material, float alpha,
                                        const std::string& property, float duration);
std::shared_ptr<ValueTween<float>> FloatTo(Material* material, float to,
                                           const std::string& property, float duration);

}  // namespace Tweens
}  // namespace engine
