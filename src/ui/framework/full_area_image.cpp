/*
 * Sizes a picture so that it covers the UI root while keeping its aspect ratio. Start finds the
 * root and calls ApplySafeArea, or logs an error and stops if there is none. ApplySafeArea sets
 * anchors, pivot and position first, then picks the size by comparing height over width of the
 * picture with that of the root.
 */
#include "ui/framework/full_area_image.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/scene/game_object.h"
#include "framework/core/dbg_manager.h"
#include "ui/framework/ui_root.h"

ENGINE_REGISTER(FullAreaImage);

void FullAreaImage::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("proportion", proportion);
  v("topCenter", topCenter);
}

void FullAreaImage::Start() {
  rectTransform = dynamic_cast<engine::RectTransform*>(transform());
  rootTransform = UIRoot_::RootRectAbove(*this);
  if (!rootTransform.get()) {
    DbgManager::LogError("FullAreaImage on " + name() + " has no _UIRoot on its object or above it",
                         this);
    return;
  }
  ApplySafeArea();
}

void FullAreaImage::ApplySafeArea() {
  engine::RectTransform* rect = rectTransform.get();
  engine::RectTransform* root = rootTransform.get();
  if (!rect || !root) return;
  // With the pivot at the top middle, extra height runs downwards and extra width spreads evenly
  // to both sides.
  if (topCenter) {
    rect->set_anchorMin(engine::Vector2(0.5f, 1));
    rect->set_anchorMax(engine::Vector2(0.5f, 1));
    rect->set_pivot(engine::Vector2(0.5f, 1));
    rect->set_anchoredPosition(engine::Vector2(0, 0));
  } else {
    rect->set_anchorMin(engine::Vector2(0.5f, 0.5f));
    rect->set_anchorMax(engine::Vector2(0.5f, 0.5f));
    rect->set_pivot(engine::Vector2(0.5f, 0.5f));
    rect->set_anchoredPosition(engine::Vector2(0, 0));
    rect->set_position(root->position());
  }
  const engine::Vector2 rootSize = root->sizeDelta();
  const engine::Rect area = root->rect();
  // Without a usable ratio the picture still covers the root, only stretched.
  if (!(proportion > 0) || !std::isfinite(proportion)) {
    DbgManager::LogError("FullAreaImage on " + name() + ": proportion " +
                             std::to_string(proportion) + " is not positive; sized to the root",
                         this);
    rect->set_sizeDelta(rootSize);
    return;
  }
  // Guards the division below; written as a negation, it also catches a width that is not a
  // number.
  if (!(area.width > 0)) {
    DbgManager::LogError("FullAreaImage on " + name() + ": the root has no width; sized to it",
                         this);
    rect->set_sizeDelta(rootSize);
    return;
  }
  const float rootProportion = area.height / area.width;
  if (rootProportion == proportion) {
    rect->set_sizeDelta(rootSize);
  } else if (proportion < rootProportion) {
    // The root is the taller shape, so the height is matched and the width overflows: a root of
    // 1000 by 2000 with proportion 1.6 gives 1250 by 2000.
    rect->set_sizeDelta(engine::Vector2(rootSize.y / proportion, rootSize.y));
  } else {
    // The picture is the taller shape, so the width is matched: 1000 by 1500 with proportion 1.6
    // gives 1000 by 1600.
    rect->set_sizeDelta(engine::Vector2(rootSize.x, rootSize.x * proportion));
  }
}
