/*
 * Names the columns through which a field visitor reaches a road template's values.
 */
#include "run/map/map_setting_item.h"

void MapSettingItem::Fields(engine::FieldVisitor& v) {
  v("MapID", MapID);
  v("name", name);
  v("color", color);
  v("variableLength", variableLength);
  v("length", length);
  v("unitlength", unitlength);
  v("prefab", prefab);
}
