/*
 * Draws the logged texts as a column of full-width labels and hands out the same texts, without
 * their keys, as a list. Both walk logDic in its stored order.
 */
#include "framework/core/dbg_manager_on_gui.h"

#include "engine/app/screen.h"
#include "engine/render/gui.h"
#include "engine/render/gui_pass.h"
#include "engine/scene/world.h"

ENGINE_REGISTER(DbgManagerOnGUI);

std::vector<std::string> DbgManagerOnGUI::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(logDic.size());
  for (const auto& entry : logDic) lines.push_back(entry.second);
  return lines;
}

void DbgManagerOnGUI::Awake() {
  Super::Awake();
  engine::World::Current().System<engine::GuiPass>();
}

void DbgManagerOnGUI::OnGUI() {
  float y = 0.0f;
  for (const auto& entry : logDic) {
    // Rows sit kLineHeight apart: the first at y = 0, the third at y = 40.
    engine::GUI::Label(engine::Rect(0.0f, y, static_cast<float>(engine::Screen::width()), kLineHeight), entry.second);
    y += kLineHeight;
  }
}
