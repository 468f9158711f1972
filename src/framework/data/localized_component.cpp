/*
 * Ties a component to the language-change event: Start subscribes Refresh and applies the entry
 * once, and later events repeat that step through the derived class's Apply.
 */
#include "framework/data/localized_component.h"

#include "engine/core/fields.h"
#include "run/flow/h_game_manager.h"

ENGINE_REGISTER(LocalizedComponent);

void LocalizedComponent::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("key", key);
}

void LocalizedComponent::Start() {
  // Keeps a repeated Start from adding the handler twice.
  if (!subscribed_) {
    HGameManager::OnUpdateLocalization() += engine::Delegate<void()>(this, &LocalizedComponent::Refresh);
    subscribed_ = true;
  }
  // Comes before Refresh because Apply works on the fetched target.
  FetchTarget();
  Refresh();
}

void LocalizedComponent::OnDestroy() {
  if (!subscribed_) return;
  HGameManager::OnUpdateLocalization() -= engine::Delegate<void()>(this, &LocalizedComponent::Refresh);
  subscribed_ = false;
}

void LocalizedComponent::Refresh() {
  if (key.empty()) return;
  Apply();
}
