/*
 * Uses a count to decide how many leading objects of a list are on, then updates the layout around
 * them.
 */
#include "ui/framework/ui_rule.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/layout/layout_rebuilder.h"

ENGINE_REGISTER(UIRule);

void UIRule::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("rules", rules);
  v("rectTransform", rectTransform);
}

void UIRule::Refresh(int count) {
  // Everything goes off first, so a smaller count than last time leaves no extra object on.
  for (const engine::Ref<engine::GameObject>& rule : rules)
    if (engine::GameObject* go = rule.get()) go->SetActive(false);
  // A count of 5 with 3 rules shows 3; a negative count skips the loop.
  const int shown = std::min(count, static_cast<int>(rules.size()));
  for (int i = 0; i < shown; ++i)
    if (engine::GameObject* go = rules[static_cast<size_t>(i)].get()) go->SetActive(true);
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rectTransform.get());
}
