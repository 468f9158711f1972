#pragma once
#include <string>

#include "engine/assets/sprite.h"
#include "progression/collection/catalog_row.h"

// One hero of the hero catalog.
struct CharacterSwitchSettingItem : CatalogRow {
  engine::Ref<engine::Sprite> heroIcon_Android;  // the hero's picture in lists
  engine::Ref<engine::Sprite> heroIcon_IOS;
  bool noRamdom = false;                // never drawn by a gate's random pick
  bool super = false;                   // drawn by super gates, shown as a super card
  std::string commonGameObjectPrefab;   // under "Character/Common/"
  std::string androidGameObjectPrefab;  // under "Character/Android/", when the common one is empty
  std::string iosGameObjectPrefab;
  int IdleType = 0;  // idle animation kind on the finish-line stages

  // The hero's template path.
  std::string GetPrefab() const {
    if (!commonGameObjectPrefab.empty()) return "Character/Common/" + commonGameObjectPrefab;
    return "Character/Android/" + androidGameObjectPrefab;
  }
  engine::Sprite* GetSprite() const { return heroIcon_Android.get(); }

  void Fields(engine::FieldVisitor& v) {
    CatalogRow::Fields(v);
    v("heroIcon_Android", heroIcon_Android);
    v("heroIcon_IOS", heroIcon_IOS);
    v("noRamdom", noRamdom);
    v("super", super);
    v("commonGameObjectPrefab", commonGameObjectPrefab);
    v("androidGameObjectPrefab", androidGameObjectPrefab);
    v("iosGameObjectPrefab", iosGameObjectPrefab);
    v("IdleType", IdleType);
  }
};
