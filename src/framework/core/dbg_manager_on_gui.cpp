#include "framework/core/dbg_manager_on_gui.h"

ENGINE_REGISTER(DbgManagerOnGUI);

std::vector<std::string> DbgManagerOnGUI::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(logDic.size());
  for (const auto& entry : logDic) lines.push_back(entry.second);
  return lines;
}
