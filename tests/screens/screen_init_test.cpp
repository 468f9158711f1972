/*
 * Hands the shared view-init probe a list of screens, each as a view name with its view class
 * name, to check that unloading one in the middle of its initialisation leaves nothing made.
 */
#include <gtest/gtest.h>

#include "ui/framework/view_init_probe.h"

namespace screens_test {
namespace {

// Adds nothing to the probe; it only gives the test a suite name.
class ScreenInitTest : public uifw_test::ViewInitProbeTest {};

TEST_F(ScreenInitTest, AScreenUnloadedWhileItInitialisesGoesWithItsWholeInitialisation) {
  ExpectUnloadedMidInitMakesNothing({{"UI_GameLobby", "UI_GameLobbyView"},
                                     {"UI_BossLevelInfo", "UI_BossLevelInfoView"},
                                     {"UI_Revive", "UI_ReviveView"},
                                     {"UI_ShopAds", "UI_ShopAdsView"},
                                     {"UI_CoinAnim", "UI_CoinAnimView"},
                                     {"UI_CoinAds", "UI_CoinAdsView"},
                                     {"UI_GameFinish", "UI_GameFinishView"}});
}

}  // namespace
}  // namespace screens_test
