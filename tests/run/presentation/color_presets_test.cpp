/*
 * Plays colour presets through a controller and checks what the receivers' materials show part
 * way, at the end and after a reset. An event carrying a preset's name makes the ColorController
 * start it, and receivers whose key the preset lists blend towards its colour over the change
 * time, keeping their own alpha. A frame is 1/8 s here, so Frames(8) is one second at normal time
 * scale. A woken receiver needs a frame to start, which is why tests run Frames(1) before their
 * first event.
 */
#include <gtest/gtest.h>

#include "engine/time/time.h"
#include "framework/bus/h_global_event_core.h"
#include "presentation_fixture.h"
#include "run/presentation/color_controller.h"
#include "run/presentation/global_color.h"
#include "run/presentation/global_property_color.h"

namespace presentation_test {
namespace {

using engine::Color;

// Alpha 0.5 against the targets' 1 shows whether a blend touches alpha: white turned fully red
// must read (1, 0, 0, 0.5).
const Color kStart{1, 1, 1, 0.5f};
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};

ColorGroup Preset(std::string name, float changeTime, std::vector<ColorItem> items) {
  ColorGroup g;
  g.GroupName = std::move(name);
  g.changeTime = changeTime;
  g.colorItems = std::move(items);
  return g;
}

class ColorPresetsTest : public PresentationTest {
 protected:
  // Presets "Warm" (Road red over 2 s, Sky blue) and "Cool" (Road green over 1 s).
  ColorController* MakeController(std::vector<ColorGroup> groups = {}) {
    if (groups.empty())
      groups = {Preset("Warm", 2, {{"Road", kRed}, {"Sky", kBlue}}),
                Preset("Cool", 1, {{"Road", kGreen}})};
    // The groups are filled in while the object is asleep because waking it builds the table from
    // them: errors about duplicates are already in the log when this function returns.
    engine::GameObject* go = Asleep("ColorController");
    auto* c = go->AddComponent<ColorController>();
    c->colorGroups = std::move(groups);
    Wake(go);
    return c;
  }
  template <class R>
  R* MakeReceiver(const std::string& key, engine::Material* m,
                  const std::string& property = "_Color") {
    engine::GameObject* go = Asleep("Receiver_" + key);
    auto* r = go->AddComponent<R>();
    r->key = key;
    // `property` matters to GlobalPropertyColor alone; if constexpr leaves this assignment out
    // when R is GlobalColor, which picks its property itself.
    if constexpr (std::is_same_v<R, GlobalPropertyColor>) r->ColorProperty = property;
    RendererWith(go, m);
    Wake(go);
    return r;
  }
  // The colour the receiver's own material shows.
  template <class R>
  static Color Shown(R* r, const std::string& property = "_Color") {
    // material() gives the renderer's own instance, the one the log names "(Instance)", so colours
    // are read here and not from the material handed to MakeReceiver.
    return r->template GetComponent<engine::MeshRenderer>()->material()->GetColor(property);
  }
};

TEST_F(ColorPresetsTest, PresetBlendsOverItsChangeTimeThenLeavesMaterialsAlone) {
  MakeController();
  auto* road = MakeReceiver<GlobalColor>("Road", MaterialWith({{"_Color", kStart}}));
  Frames(1);  // receivers start
  HGlobalEventCore::CallEvent("Warm");
  Frames(8);  // 1 s of 2
  EXPECT_TRUE(Near(Shown(road), {1, 0.5f, 0.5f, 0.5f}));
  Frames(8);
  EXPECT_TRUE(Near(Shown(road), {1, 0, 0, 0.5f}));  // the target, with the alpha it had
  Frames(2);
  // 16 frames fill Warm's 2 s, and the two extra ones make sure it is marked finished before the
  // test writes its own blue.
  EXPECT_TRUE(ColorController::Instance()->currentGroup()->finish);
  // A finished preset no longer writes.
  road->GetComponent<engine::MeshRenderer>()->material()->SetColor("_Color", kBlue);
  Frames(8);
  EXPECT_TRUE(Near(Shown(road), kBlue));
  EXPECT_EQ(log->Count(engine::LogType::Error), 0);
}

TEST_F(ColorPresetsTest, TimerRunsOnScaledFrameTime) {
  MakeController();
  auto* road = MakeReceiver<GlobalColor>("Road", MaterialWith({{"_Color", kStart}}));
  Frames(1);
  engine::Time::set_timeScale(0.5f);
  HGlobalEventCore::CallEvent("Warm");
  // 16 frames × 1/8 s × 0.5 = 1 s, half of Warm's 2 s. On unscaled time the road would already be
  // fully red.
  Frames(16);  // 1 s of scaled time
  EXPECT_TRUE(Near(Shown(road), {1, 0.5f, 0.5f, 0.5f}));
  // The scale is global state, so it is put back here; the check above is an EXPECT, so a mismatch
  // still reaches this line.
  engine::Time::set_timeScale(1);
}

TEST_F(ColorPresetsTest, SecondPresetStartsFromPreviousTargetOrFromShownColour) {
  MakeController();
  auto* whole = MakeReceiver<GlobalColor>("Road", MaterialWith({{"_Color", kStart}}));
  auto* prop =
      MakeReceiver<GlobalPropertyColor>("Road", MaterialWith({{"_RimColor", kStart}}), "_RimColor");
  Frames(1);
  HGlobalEventCore::CallEvent("Warm");
  Frames(8);  // both half way to red: (1, 0.5, 0.5)
  HGlobalEventCore::CallEvent("Cool");
  Frames(4);  // half of Cool's 1 s
  // GlobalColor blends red -> green; GlobalPropertyColor blends what it showed -> green.
  EXPECT_TRUE(Near(Shown(whole), {0.5f, 0.5f, 0, 0.5f}));
  // Blue tells the two apart. GlobalColor restarts from Warm's full red, though it had shown only
  // half of it, so its blue is 0 at once; GlobalPropertyColor goes from the shown 0.5 towards 0
  // and is at 0.25 half way.
  EXPECT_TRUE(Near(Shown(prop, "_RimColor"), {0.5f, 0.75f, 0.25f, 0.5f}));
  EXPECT_EQ(ColorController::Instance()->lastGroup()->GroupName, "Warm");
}

TEST_F(ColorPresetsTest, ReceiverWithoutThePresetsKeyIsNeverTouched) {
  MakeController();
  auto* other = MakeReceiver<GlobalColor>("Tunnel", MaterialWith({{"_Color", kStart}}));
  auto* unkeyed = MakeReceiver<GlobalColor>("", MaterialWith({{"_Color", kStart}}));
  Frames(1);
  // An empty key has become "Default" by the end of the first frame. Neither preset lists that key
  // or "Tunnel", so both receivers must stay at kStart.
  EXPECT_EQ(unkeyed->key, "Default");
  HGlobalEventCore::CallEvent("Warm");
  Frames(10);
  HGlobalEventCore::CallEvent("Cool");
  Frames(10);
  EXPECT_TRUE(Near(Shown(other), kStart));
  EXPECT_TRUE(Near(Shown(unkeyed), kStart));
}

TEST_F(ColorPresetsTest, ClearReturnsEveryReceiverToItsStartColours) {
  ColorController* controller = MakeController();
  auto* whole = MakeReceiver<GlobalColor>("Road", MaterialWith({{"_Color", kStart}}));
  auto* prop = MakeReceiver<GlobalPropertyColor>(
      "Sky", MaterialWith({{"_RimColor", {0.2f, 0.3f, 0.4f, 0.7f}}}), "_RimColor");
  Frames(1);
  HGlobalEventCore::CallEvent("Warm");
  Frames(20);
  ASSERT_TRUE(Near(Shown(whole), {1, 0, 0, 0.5f}));
  controller->Clear();
  EXPECT_EQ(controller->currentGroup(), nullptr);
  // Checked with no frame in between: Clear itself writes the start colours, alpha included,
  // rather than leaving it to a later update.
  EXPECT_TRUE(Near(Shown(whole), kStart));
  EXPECT_TRUE(Near(Shown(prop, "_RimColor"), {0.2f, 0.3f, 0.4f, 0.7f}));
  // The next preset blends from the restored colours.
  HGlobalEventCore::CallEvent("Cool");
  Frames(4);
  // Half way from white to green. Had Clear left red behind as the previous target, GlobalColor
  // would show (0.5, 0.5, 0) here.
  EXPECT_TRUE(Near(Shown(whole), {0.5f, 1, 0.5f, 0.5f}));
}

TEST_F(ColorPresetsTest, PresetStartedAgainWhileRunningRestartsFromShownColour) {
  MakeController();
  auto* prop =
      MakeReceiver<GlobalPropertyColor>("Road", MaterialWith({{"_RimColor", kStart}}), "_RimColor");
  Frames(1);
  HGlobalEventCore::CallEvent("Cool");
  Frames(4);  // (0.5, 1, 0.5)
  HGlobalEventCore::CallEvent("Cool");
  EXPECT_EQ(ColorController::Instance()->currentGroup()->tempTimer, 0.0f);
  Frames(4);
  // Half way from (0.5, 1, 0.5) to green. Without the restart the eight frames would have filled
  // Cool's 1 s and shown full green.
  EXPECT_TRUE(Near(Shown(prop, "_RimColor"), {0.25f, 1, 0.25f, 0.5f}));
}

TEST_F(ColorPresetsTest, GlobalColorPicksTheFirstUsableColourProperty) {
  struct Case {
    std::vector<std::string> properties;
    std::string ignore;
    std::string expected;  // empty: none
  } cases[] = {
      {{"_EmissionColor", "_TintColor", "_Color"}, "", "_EmissionColor"},
      {{"_EmissionColor", "_TintColor", "_Color"}, "_EmissionColor", "_TintColor"},
      {{"_EmissionColor", "_TintColor", "_Color"}, "_EmissionColor,_TintColor", "_Color"},
      {{"_TintColor", "_MainColor"}, "", "_TintColor"},
      {{"_MainColor"}, "", "_MainColor"},
      {{"_Color"}, "_Color", "_Color"},  // only the first two are subject to the ignore list
      {{"_RimColor"}, "", ""},
  };
  MakeController({Preset("P", 1, {{"K", kRed}})});
  for (const Case& c : cases) {
    std::vector<std::pair<std::string, Color>> colors;
    for (const auto& p : c.properties) colors.push_back({p, kStart});
    engine::GameObject* go = Asleep("Receiver");
    auto* r = go->AddComponent<GlobalColor>();
    r->key = "K";
    r->IgnoreColorKey = c.ignore;
    RendererWith(go, MaterialWith(colors, "M"));
    Wake(go);
    Frames(1);
    HGlobalEventCore::CallEvent("P");
    // Ten frames are 1.25 s, past the preset's 1 s, so the chosen property stands at its target.
    // The loop below checks the other properties too, since a receiver may write no more than one.
    Frames(10);
    engine::Material* m = r->GetComponent<engine::MeshRenderer>()->material();
    for (const auto& p : c.properties) {
      const Color want = p == c.expected ? Color{1, 0, 0, 0.5f} : kStart;
      EXPECT_TRUE(Near(m->GetColor(p), want))
          << "property " << p << " ignoring '" << c.ignore << "'";
    }
    // Removed at once, so that playing "P" in the next pass does not also drive this pass's
    // receiver.
    engine::Object::DestroyImmediate(go);
  }
}

TEST_F(ColorPresetsTest, MaterialWithoutColourPropertyIsSkipped) {
  MakeController();
  auto* whole = MakeReceiver<GlobalColor>("Road", MaterialWith({}, "Bare"));
  auto* prop = MakeReceiver<GlobalPropertyColor>("Road", MaterialWith({}, "BareToo"), "_RimColor");
  Frames(1);
  // GlobalColor reports a material in which it finds no colour property, while GlobalPropertyColor
  // skips one silently. The "(Instance)" part keeps "Bare" from matching "BareToo".
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "Bare (Instance)找不到颜色属性"));
  EXPECT_FALSE(log->Contains("BareToo"));
  EXPECT_TRUE(whole->startColorDic.empty());
  EXPECT_TRUE(prop->startColorDic.empty());
  HGlobalEventCore::CallEvent("Warm");
  Frames(4);
  EXPECT_FALSE(whole->GetComponent<engine::MeshRenderer>()->material()->HasProperty("_Color"));
}

TEST_F(ColorPresetsTest, BadPresetTablesAndNamesAreLoggedAndStartNothing) {
  {
    MakeController({Preset("Same", 1, {{"Road", kRed}}), Preset("Same", 1, {{"Road", kGreen}})});
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "\"Same\" is listed twice"));
    // A repeated group name voids the whole table, so playing "Same" starts neither of the two.
    EXPECT_FALSE(ColorController::Instance()->tableBuilt());
    ColorController::Instance()->PlayGroup("Same");
    EXPECT_EQ(ColorController::Instance()->currentGroup(), nullptr);
    engine::Object::DestroyImmediate(ColorController::Instance()->gameObject());
  }
  log->Clear();
  ColorController* c = MakeController({Preset("Twice", 1, {{"Road", kRed}, {"Road", kGreen}})});
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "\"Road\" is listed twice"));
  // A repeated key voids the group's lookup: "Road" is in the list, yet it is reported as absent
  // instead of giving either colour.
  EXPECT_FALSE(c->colorGroups[0].HasKey("Road"));
  EXPECT_EQ(c->colorGroups[0].GetColor("Road"), nullptr);
  c->PlayGroup("Missing");
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "无法获取指定颜色组:Missing"));
  EXPECT_EQ(c->currentGroup(), nullptr);
}

TEST_F(ColorPresetsTest, EventsReachTheControllerOnlyWhileItIsEnabled) {
  ColorController* c = MakeController();
  c->set_enabled(false);
  HGlobalEventCore::CallEvent("Warm");
  EXPECT_EQ(c->currentGroup(), nullptr);
  c->set_enabled(true);
  // One entry for each of the two presets: enabling again must not add to those of the first time.
  EXPECT_EQ(c->hColorEvents.size(), 2u);
  HGlobalEventCore::CallEvent("Warm");
  ASSERT_NE(c->currentGroup(), nullptr);
  EXPECT_EQ(c->currentGroup()->GroupName, "Warm");
  engine::Object::DestroyImmediate(c->gameObject());
  EXPECT_EQ(ColorController::Instance(), nullptr);
  HGlobalEventCore::CallEvent("Cool");  // unregistered with the controller: nothing to reach
  EXPECT_EQ(log->Count(engine::LogType::Error), 0);
}

TEST_F(ColorPresetsTest, ZeroChangeTimeJumpsToTheTarget) {
  MakeController({Preset("Snap", 0, {{"Road", kGreen}})});
  auto* road = MakeReceiver<GlobalColor>("Road", MaterialWith({{"_Color", kStart}}));
  Frames(1);
  HGlobalEventCore::CallEvent("Snap");
  Frames(1);
  // With 0 s there is no fraction of time to divide out; the first frame must already show the
  // target, with the start alpha.
  EXPECT_TRUE(Near(Shown(road), {0, 1, 0, 0.5f}));
}

TEST_F(ColorPresetsTest, ReceiverCollectsMaterialsOfInactiveChildren) {
  MakeController();
  engine::GameObject* go = Asleep("Receiver");
  auto* r = go->AddComponent<GlobalColor>();
  r->key = "Road";
  engine::GameObject* child = engine::GameObject::New("Hidden");
  child->transform()->SetParent(go->transform(), false);
  child->SetActive(false);
  auto* childRenderer = RendererWith(child, MaterialWith({{"_Color", kStart}}));
  // Set before Wake, as the receiver gathers its materials when it starts. Of the two slots only
  // the filled one may end up in allMat.
  childRenderer->set_sharedMaterials({childRenderer->sharedMaterial(), nullptr});  // an empty slot
  Wake(go);
  Frames(1);
  EXPECT_EQ(r->allMat.size(), 1u);
  HGlobalEventCore::CallEvent("Warm");
  Frames(20);
  // Read through the child, because the receiver's own object has no renderer for Shown to use.
  EXPECT_TRUE(Near(childRenderer->materials()[0]->GetColor("_Color"), {1, 0, 0, 0.5f}));
}

}  // namespace
}  // namespace presentation_test
