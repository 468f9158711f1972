/*
 * Feeds a wrap grid on the same object with an item count and writes each item's index into the
 * child the grid passes back.
 */
#include "ui/lists/scroll_list_drawer.h"

#include <string>

#include "engine/core/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text/text.h"

ENGINE_REGISTER(ScrollListDrawer);

void ScrollListDrawer::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("amount", amount);
}

void ScrollListDrawer::Start() {
  infinityGridLayoutGroup = gameObject()->GetComponent<UGUIWrapContent>();
  UGUIWrapContent* grid = infinityGridLayoutGroup.get();
  if (!grid) return;
  // The set-up waits a frame, so the callback is in place before anything is drawn.
  grid->SetAmount(amount);
  grid->updateChildrenCallback = {this, &ScrollListDrawer::UpdateChildrenCallback};
}

void ScrollListDrawer::OnDraw(int index, engine::Transform* trans) {
  if (!trans) return;
  // A child without a "Text" object or a Text component on it is skipped silently.
  engine::Transform* label = trans->Find("Text");
  engine::Text* text = label ? label->gameObject()->GetComponent<engine::Text>() : nullptr;
  if (text) text->set_text(std::to_string(index));
}

void ScrollListDrawer::AddOneItem() {
  ++amount;
  // Until Start has found the grid only the count grows, and Start then passes it on.
  if (UGUIWrapContent* grid = infinityGridLayoutGroup.get()) grid->SetAmount(amount);
}
