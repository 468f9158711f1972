#pragma once
#include <string>

#include "engine/core/enum_names.h"

// The purpose of an ad; a member's name is the purpose name reported as "adType".
enum class AdType : int {
  UnlockSong_OType2 = 0,
  UnlockSong_OType1 = 1,
  UnlockSong = 2,
  GetCoin = 3,
  Revive = 4,
  Revive_Skip = 5,
  UnlockSkin = 6,
  UnlockTrail = 7,
  UnlockShopCar = 8,
  ShowInts = 9,
  SuperCard = 10,
  LuckDraw = 11,
  UnlockCar = 12
};
ENGINE_ENUM_NAMES(AdType, {"UnlockSong_OType2", 0}, {"UnlockSong_OType1", 1}, {"UnlockSong", 2},
                  {"GetCoin", 3}, {"Revive", 4}, {"Revive_Skip", 5}, {"UnlockSkin", 6},
                  {"UnlockTrail", 7}, {"UnlockShopCar", 8}, {"ShowInts", 9}, {"SuperCard", 10},
                  {"LuckDraw", 11}, {"UnlockCar", 12});

// The member's name ("GetCoin").
std::string AdTypeName(AdType type);
