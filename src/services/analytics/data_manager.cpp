/*
 * Plain getters and setters over one world-local Values struct, so a value set anywhere in a world
 * is seen by all its callers. Nothing here checks, clamps or announces a change.
 */
#include "services/analytics/data_manager.h"

#include "framework/core/world_local.h"

namespace {
struct Values {
  bool firstGame = false;
  int dayAdvCount = 0;
  int dayAdiCount = 0;
  bool isVip = false;
  bool removeInterAd = false;
  float totalPayNum = 0;
  int attResult = 0;
  std::any selectedPlayerId;
  std::any settlementTimes;
};
// Fetches the struct afresh on each call; caching the reference in a static would tie callers to
// one world.
Values& V() { return framework::WorldLocal<Values>(); }
}  // namespace

bool DataManager::FirstGame() { return V().firstGame; }
void DataManager::set_FirstGame(bool value) { V().firstGame = value; }
int DataManager::DayAdvCount() { return V().dayAdvCount; }
void DataManager::set_DayAdvCount(int value) { V().dayAdvCount = value; }
int DataManager::DayAdiCount() { return V().dayAdiCount; }
void DataManager::set_DayAdiCount(int value) { V().dayAdiCount = value; }
bool DataManager::IsVIP() { return V().isVip; }
void DataManager::set_IsVIP(bool value) { V().isVip = value; }
bool DataManager::RemoveInterAd() { return V().removeInterAd; }
void DataManager::set_RemoveInterAd(bool value) { V().removeInterAd = value; }
float DataManager::TotalPayNum() { return V().totalPayNum; }
void DataManager::set_TotalPayNum(float value) { V().totalPayNum = value; }
int DataManager::ATTResult() { return V().attResult; }
void DataManager::set_ATTResult(int value) { V().attResult = value; }
// Hands out the std::any itself, so callers assign through the reference. It is empty until then,
// and a by-value std::any_cast on an empty one throws std::bad_any_cast.
std::any& DataManager::SelectedPlayerId() { return V().selectedPlayerId; }
std::any& DataManager::SettlementTimes() { return V().settlementTimes; }
