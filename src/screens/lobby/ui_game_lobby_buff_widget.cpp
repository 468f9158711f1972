/*
 * Writes the three buff values as text when the widget becomes active, and again on each ApplySkin
 * notification while it is handled here. Nothing is cached: UpdateBUff asks BuffManager for the
 * values every time.
 */
#include "screens/lobby/ui_game_lobby_buff_widget.h"

#include "framework/core/text_conversion.h"
#include "progression/collection/buff_manager.h"

ENGINE_REGISTER(UI_GameLobby_BuffWidget);
NHANDLE_REGISTER(UI_GameLobby_BuffWidget);

void UI_GameLobby_BuffWidget::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("scoreValue", scoreValue);
  v("coinValue", coinValue);
  v("comboValue", comboValue);
}

void UI_GameLobby_BuffWidget::RegisterNotificationHandlers(NHandleTable& t) {
  t.Add("ApplySkin", &UI_GameLobby_BuffWidget::UpdateBUff);
}

void UI_GameLobby_BuffWidget::OnActiveWidget() {
  UIWidgetBase::OnActiveWidget();
  UpdateBUff();
}

void UI_GameLobby_BuffWidget::UpdateBUff() {
  const struct {
    engine::Text* text;
    ValueAddType kind;
    const char* unit;
  } rows[] = {{scoreValue.get(), ValueAddType::eScore, "%"},
              {coinValue.get(), ValueAddType::eCoin, "%"},
              {comboValue.get(), ValueAddType::eCombo, ""}};
  // The plus sign is added whatever the value: one formatted as 10 reads "+10%" for score or coins
  // and "+10" for the combo. Unset texts are skipped.
  for (const auto& row : rows)
    if (row.text)
      row.text->set_text("+" + framework::NumberText(BuffManager::GetBuffValue(row.kind)) +
                         row.unit);
}
