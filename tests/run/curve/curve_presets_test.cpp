/*
 * Plays named curve presets and follows the bends they leave on the curved world. An event with a
 * preset's name makes it the current group, which then eases each of its open axes from the
 * present value to its target over its change time. Easing advances with frames of play, so a
 * pause, a run that has not started or a closed controller holds it. The tests read the result
 * from the kit's bend size and offset and, once, from the shader globals.
 */
#include <gtest/gtest.h>

#include "curve_fixture.h"
#include "engine/math/vector4.h"
#include "engine/render/shader.h"
#include "framework/bus/h_global_event_core.h"
#include "run/curve/curve_world_controller.h"

namespace curve_test {
namespace {

// Builds a group from plain values. The left-right arguments can be left out, and that axis then
// stays closed, so its zero targets are not applied.
CurveWorldGroup Preset(std::string name, float changeTime, bool upDown, float size, float offset,
                       bool leftRight = false, float lrSize = 0, float lrOffset = 0) {
  CurveWorldGroup g;
  g.GroupName = std::move(name);
  g.changeTime = changeTime;
  g.openUpDown = upDown;
  g.TargetUpDown = size;
  g.TargetUpDownOffset = offset;
  g.openLeftRight = leftRight;
  g.TargetLeftRight = lrSize;
  g.TargetLeftRightOffset = lrOffset;
  return g;
}

class CurvePresetsTest : public CurveTest {
 protected:
  void SetUp() override {
    CurveTest::SetUp();
    engine::GameObject* go = kit->gameObject();
    // The object is put to sleep so that the controller wakes with its groups already filled; the
    // names it listens for come from them.
    go->SetActive(false);
    presets = go->AddComponent<CurveWorldController>();
    presets->open = true;
    // "Hill": up-down 2 at 30 over 2 s; "Swing": left-right -1 at 10 over 1 s.
    presets->curveWorldGroups = {Preset("Hill", 2, true, 2, 30),
                                 Preset("Swing", 1, false, 0, 0, true, -1, 10)};
    go->SetActive(true);
    // The event belongs to the class and not to `presets`, so a start by another controller would
    // show up in `started` too.
    CurveWorldController::OnStartCurveWorldChange() +=
        engine::Delegate<void(const CurveWorldGroup&)>(
            [this](const CurveWorldGroup& g) { started.push_back(g.GroupName); });
  }

  // In both vectors x is the up-down axis and y the left-right axis.
  engine::Vector3 Size() const { return kit->bendSize; }
  engine::Vector3 Offset() const { return kit->bendOffset; }

  CurveWorldController* presets = nullptr;
  Lines started;
};

TEST_F(CurvePresetsTest, APresetReachesItsTargetsAfterItsChangeTimeOfPlayAndAPauseHoldsIt) {
  PrepareAndStart();
  HGlobalEventCore::CallEvent("Hill");
  EXPECT_EQ(started, (Lines{"Hill"}));
  // Halfway through the 2 s, size 0 to 2 stands at 1 and offset 0 to 30 at 15. The eight paused
  // frames that follow must not count towards the change time.
  Frames(8);  // 1 s of 2
  EXPECT_FLOAT_EQ(Size().x, 1);
  EXPECT_FLOAT_EQ(Offset().x, 15);
  core->Pause();
  Frames(8);
  EXPECT_FLOAT_EQ(Size().x, 1);
  core->Continue(false);
  Frames(8);
  EXPECT_EQ(Size(), engine::Vector3(2, 0, 0));
  EXPECT_EQ(Offset(), engine::Vector3(30, 0, 0));
  // The targets are reached after 16 frames of play; `finish` is checked two frames later.
  Frames(2);
  EXPECT_TRUE(presets->currentGroup()->finish);
  EXPECT_EQ(engine::Shader::GetGlobalVector(engine::CurvedWorld::kBendAxisName),
            engine::Vector4(2, 0, 0, 0));
}

TEST_F(CurvePresetsTest, ANewPresetStartsFromWhereTheBendsAreAndMovesOnlyItsOwnAxes) {
  PrepareAndStart();
  // Set after PrepareAndStart, because reading a chart with the road open writes the bends itself
  // and would overwrite these.
  kit->SetBendUpDownSize(4);
  kit->SetBendLeftRightSize(1);
  HGlobalEventCore::CallEvent("Hill");
  Frames(8);  // up-down halfway from 4 to 2
  EXPECT_FLOAT_EQ(Size().x, 3);
  HGlobalEventCore::CallEvent("Swing");
  // The start value is taken from the kit at the moment of the event, here 1, and not from zero.
  EXPECT_FLOAT_EQ(presets->currentGroup()->CurrentLeftRight, 1);
  // 0.5 s of 1 s takes the size from 1 to 0 and the offset from 0 to 5. Hill was cut off at 3 and
  // is not finished in the background, and Swing's closed up-down axis does not pull it to 0.
  Frames(4);  // left-right halfway from 1 to -1; up-down stays where Hill left it
  EXPECT_FLOAT_EQ(Size().y, 0);
  EXPECT_FLOAT_EQ(Offset().y, 5);
  EXPECT_FLOAT_EQ(Size().x, 3);
  EXPECT_EQ(started, (Lines{"Hill", "Swing"}));
}

TEST_F(CurvePresetsTest, NothingEasesOutsidePlayOrWhileClosedAndUnknownNamesAreLogged) {
  HGlobalEventCore::CallEvent("Hill");  // the run is only prepared
  Frames(8);
  EXPECT_FLOAT_EQ(Size().x, 0);
  // The preset chosen before the start stays current through the preparation, but a closed
  // controller does not ease it, even in play.
  presets->open = false;
  PrepareAndStart();
  Frames(8);
  EXPECT_FLOAT_EQ(Size().x, 0);
  presets->open = true;
  // One second after opening the size is 1, half of Hill's 2, so none of the 16 frames before has
  // counted.
  Frames(8);
  EXPECT_FLOAT_EQ(Size().x, 1);

  // An unknown name logs one error and leaves the current group as it was.
  presets->PlayGroup("Nope");
  EXPECT_EQ(Errors("无法获取指定组:Nope"), 1);
  EXPECT_EQ(presets->currentGroup()->GroupName, "Hill");
  // Clearing straightens the road at once and drops the group.
  presets->Clear();
  EXPECT_EQ(Size(), engine::Vector3(0, 0, 0));
  EXPECT_EQ(presets->currentGroup(), nullptr);
}

TEST_F(CurvePresetsTest, ADisabledControllerNoLongerHearsItsPresetsAndARepeatedNameStartsNone) {
  presets->set_enabled(false);
  HGlobalEventCore::CallEvent("Hill");
  EXPECT_TRUE(started.empty());
  // Enabling again subscribes once: a single event gives a single entry, and the one sent while
  // disabled is not made up for.
  presets->set_enabled(true);
  HGlobalEventCore::CallEvent("Hill");
  EXPECT_EQ(started, (Lines{"Hill"}));

  engine::GameObject* go = engine::GameObject::New("Twice");
  go->SetActive(false);
  auto* twice = go->AddComponent<CurveWorldController>();
  // A repeated name voids the whole lookup instead of keeping one of the two. This object has no
  // curved world either, which is why a second, separate error is expected.
  twice->curveWorldGroups = {Preset("A", 1, true, 1, 0), Preset("A", 1, true, 2, 0)};
  go->SetActive(true);
  EXPECT_FALSE(twice->allCurveWorld.has_value());
  EXPECT_EQ(Errors("listed twice"), 1);
  EXPECT_EQ(Errors("no curved world"), 1);
}

}  // namespace
}  // namespace curve_test
