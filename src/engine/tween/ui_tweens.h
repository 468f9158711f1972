#pragma once
#include <memory>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/tween/value_tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// Shortcuts for the UI toolkit; each targets the component it changes.
namespace Tweens {

std::shared_ptr<ValueTween<Vector2>> AnchorPos(RectTransform* rect, Vector2 to, float duration,
                                               bool snapping = false);
std::shared_ptr<ValueTween<float>> AnchorPosX(RectTransform* rect, float to, float duration,
                                              bool snapping = false);
std::shared_ptr<ValueTween<float>> AnchorPosY(RectTransform* rect, float to, float duration,
                                              bool snapping = false);
std::shared_ptr<ValueTween<Vector2>> SizeDelta(RectTransform* rect, Vector2 to, float duration,
                                               bool snapping = false);

// A graphic's colour, or only its alpha (the colour's rgb is left to others).
std::shared_ptr<ValueTween<Color>> ColorTo(Graphic* graphic, Color to, float duration);
std::shared_ptr<ValueTween<float>> Fade(Graphic* graphic, float alpha, float duration);
std::shared_ptr<ValueTween<float>> Fade(CanvasGroup* group, float alpha, float duration);
std::shared_ptr<ValueTween<float>> Fill(Image* image, float fillAmount, float duration);

}  // namespace Tweens
}  // namespace engine
