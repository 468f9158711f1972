/*
 * Turns a preset's authored colour list into a key table and answers lookups from it; while no
 * table is held, lookups find nothing.
 */
#include "run/presentation/color_group.h"

#include "engine/core/log.h"

bool ColorGroup::Build() {
  std::map<std::string, ColorItem> table;
  for (const ColorItem& item : colorItems) {
    if (!table.emplace(item.key, item).second) {
      engine::Log::Error("ColorGroup \"" + GroupName + "\": the colour key \"" + item.key +
                         "\" is listed twice; the preset colours nothing");
      colorGroup.reset();
      return false;
    }
  }
  // Filled aside and moved in only when complete, so a repeated key cannot leave a partial table.
  colorGroup = std::move(table);
  return true;
}

bool ColorGroup::HasKey(const std::string& key) const {
  return colorGroup && colorGroup->count(key) > 0;
}

const ColorItem* ColorGroup::GetColor(const std::string& key) const {
  if (!colorGroup) return nullptr;
  auto it = colorGroup->find(key);
  return it == colorGroup->end() ? nullptr : &it->second;
}
