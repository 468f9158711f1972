/*
 * Builds tweens for UI components by handing OnTarget a name, the component, a getter, a setter,
 * the end value and the duration. The lambdas capture nothing and receive the component by
 * reference on each call. Tweens of a single axis or of alpha read the current whole value and
 * replace one part of it, so tweens on different parts can run side by side. Position and size
 * tweens also take a snapping flag, set once the tween exists.
 */
#include "engine/tween/ui_tweens.h"

#include "engine/tween/targeted_tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace Tweens {

std::shared_ptr<ValueTween<Vector2>> AnchorPos(RectTransform* rect, Vector2 to, float duration,
                                               bool snapping) {
  auto t = OnTarget<Vector2>(
      "AnchorPos", rect, [](RectTransform& r) { return r.anchoredPosition(); },
      [](RectTransform& r, Vector2 v) { r.set_anchoredPosition(v); }, to, duration);
  // Snapping takes effect in ValueTween::Apply, which rounds the interpolated value just before
  // the setter gets it.
  t->SetSnapping(snapping);
  return t;
}

std::shared_ptr<ValueTween<float>> AnchorPosX(RectTransform* rect, float to, float duration,
                                              bool snapping) {
  // The setter reads y afresh on each update instead of remembering it. If the position is (10,
  // 40) and x reaches 25, it writes (25, 40), and a running AnchorPosY keeps its progress.
  auto t = OnTarget<float>(
      "AnchorPosX", rect, [](RectTransform& r) { return r.anchoredPosition().x; },
      [](RectTransform& r, float x) { r.set_anchoredPosition({x, r.anchoredPosition().y}); }, to,
      duration);
  t->SetSnapping(snapping);
  return t;
}

std::shared_ptr<ValueTween<float>> AnchorPosY(RectTransform* rect, float to, float duration,
                                              bool snapping) {
  // Mirror of AnchorPosX: x is read again at each write, so both axes can be tweened with
  // different durations or eases.
  auto t = OnTarget<float>(
      "AnchorPosY", rect, [](RectTransform& r) { return r.anchoredPosition().y; },
      [](RectTransform& r, float y) { r.set_anchoredPosition({r.anchoredPosition().x, y}); }, to,
      duration);
  t->SetSnapping(snapping);
  return t;
}

std::shared_ptr<ValueTween<Vector2>> SizeDelta(RectTransform* rect, Vector2 to, float duration,
                                               bool snapping) {
  auto t = OnTarget<Vector2>(
      "SizeDelta", rect, [](RectTransform& r) { return r.sizeDelta(); },
      [](RectTransform& r, Vector2 v) { r.set_sizeDelta(v); }, to, duration);
  t->SetSnapping(snapping);
  return t;
}

// Writes all four channels, alpha included. Run together with Fade on the same graphic, whichever
// updates last in a frame decides the alpha.
std::shared_ptr<ValueTween<Color>> ColorTo(Graphic* graphic, Color to, float duration) {
  return OnTarget<Color>(
      "ColorTo", graphic, [](Graphic& g) { return g.color(); },
      [](Graphic& g, const Color& c) { g.set_color(c); }, to, duration);
}

std::shared_ptr<ValueTween<float>> Fade(Graphic* graphic, float alpha, float duration) {
  return OnTarget<float>(
      "Fade", graphic, [](Graphic& g) { return g.color().a; },
      [](Graphic& g, float a) {
        // Starts from the graphic's present colour so that rgb changes made since the last update
        // survive.
        Color c = g.color();
        c.a = a;
        g.set_color(c);
      },
      alpha, duration);
}

// The pointer's type selects between the two Fade overloads; a bare nullptr would be ambiguous.
std::shared_ptr<ValueTween<float>> Fade(CanvasGroup* group, float alpha, float duration) {
  return OnTarget<float>(
      "Fade", group, [](CanvasGroup& g) { return g.alpha(); },
      [](CanvasGroup& g, float a) { g.set_alpha(a); }, alpha, duration);
}

// The amount is passed on unclamped, so an ease that overshoots sends values beyond the end to
// set_fillAmount.
std::shared_ptr<ValueTween<float>> Fill(Image* image, float fillAmount, float duration) {
  return OnTarget<float>(
      "Fill", image, [](Image& i) { return i.fillAmount(); },
      [](Image& i, float f) { i.set_fillAmount(f); }, fillAmount, duration);
}

}  // namespace Tweens
}  // namespace engine
