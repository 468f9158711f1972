/*
 * Unloads four overlay screens in the middle of their initialisation, through a shared probe, and
 * expects nothing to remain; each pair gives a screen's name and its view class.
 */
#include <gtest/gtest.h>

#include "ui/framework/view_init_probe.h"

namespace overlays_test {
namespace {

class OverlayInitTest : public uifw_test::ViewInitProbeTest {};

TEST_F(OverlayInitTest, AViewUnloadedWhileItInitialisesGoesWithItsWholeInitialisation) {
  ExpectUnloadedMidInitMakesNothing({{"UI_Wait", "UI_WaitView"},
                                     {"UI_Loading2", "UI_Loading2View"},
                                     {"UI_TipBar", "UI_TipBarView"},
                                     {"UI_Touch", "UI_TouchView"}});
}

}  // namespace
}  // namespace overlays_test
