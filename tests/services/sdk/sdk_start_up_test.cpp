/*
 * Checks how the SDK layer comes up in a test world. ZelkSdkController copies a settings asset
 * into its own data, SDKInit clones its listed templates with frame waits between them, and
 * FirebaseSDKMgr asks for a dependency check whose answer may come later. The start-up order is
 * read from the world's journal: SdkProbe notes a line on waking, and the test turns its frame
 * number into an offset from the call. Firebase is observed through FirebasePlatform::Recorded(),
 * where a test can hold the answer back and then give it by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "framework/resources/instance_helper.h"
#include "services/analytics/analytic_data_helper.h"
#include "services/analytics/analytic_helper.h"
#include "services/sdk/firebase_platform.h"
#include "services/sdk/firebase_sdk_mgr.h"
#include "services/sdk/sdk_init.h"
#include "services/sdk/zelk_sdk_controller.h"
#include "support/engine_fixture.h"
#include "support/journal.h"

namespace services_test {

// Notes "<label> awake <frame>" when it wakes, so the start-up order is visible.
class SdkProbe : public engine::Behaviour {
  ENGINE_OBJECT(SdkProbe, engine::Behaviour)
  void Fields(engine::FieldVisitor& v) override {
    Super::Fields(v);
    // Visiting the field is what carries the label from a template to its clone. It has to arrive
    // before the clone's Awake, or the noted line would start with an empty name.
    v("label", label);
  }
  void Awake() override {
    testing_support::Note(label + " awake " +
                          std::to_string(engine::World::Current().time().frameCount));
  }
  std::string label;
};
ENGINE_REGISTER(SdkProbe);

namespace {

class SdkStartUpTest : public testing_support::EngineTest {
 protected:
  // An eighth of a second is exact in binary, so frame times add up without rounding.
  static constexpr double kDt = 0.125;

  // A template with a probe (its own wake is noted before the journal is cleared).
  engine::GameObject* Template(const std::string& name) {
    engine::GameObject* go = engine::GameObject::New(name);
    // Awake runs inside AddComponent, before the label is set, so the template's own line has no
    // name in it.
    go->AddComponent<SdkProbe>()->label = name;
    return go;
  }

  // Starts the root's routine and reports the frame at which it finished.
  int RunInit(SDKInit* root, int maxFrames = 30) {
    engine::Coroutine run = root->StartCoroutine(root->Init_SDK());
    const int start = world->time().frameCount;
    // Stops at maxFrames, so a routine that never ends fails the check below instead of hanging
    // the test. The returned count is then maxFrames.
    for (int i = 0; i < maxFrames && !run.IsDone(); ++i) Step(1, kDt);
    EXPECT_TRUE(run.IsDone());
    return world->time().frameCount - start;
  }
};

TEST_F(SdkStartUpTest, ControllerCopiesTheShippedSettings) {
  auto* shipped = engine::Resources::Load<ZelkSDKSettings>("ZelkSDKSettings");
  ASSERT_NE(shipped, nullptr);
  ZelkSdkController* controller = ZelkSdkController::Instance();  // no asset assigned: loads it
  ASSERT_NE(controller, nullptr);
  ASSERT_TRUE(controller->ZelkSdkData);
  const ZelkSdkData& data = *controller->ZelkSdkData;
  EXPECT_EQ(data.appKey, shipped->appKey);
  // The comparison above would also pass with two empty keys, so the key is checked for content
  // separately.
  EXPECT_FALSE(data.appKey.empty());
  EXPECT_EQ(data.rewardAdId, shipped->rewardAdId);
  EXPECT_EQ(data.interAdId, shipped->interAdId);
  EXPECT_EQ(data.interAdId_2, shipped->interAdId_2);
  EXPECT_EQ(data.bannerId, shipped->bannerId);
  EXPECT_EQ(data.viradaUrl, shipped->viradaUrl);
  EXPECT_EQ(data.useOpenAd, shipped->useOpenAd);
  EXPECT_EQ(data.useInterAdDoubleId, shipped->useInterAdDoubleId);
  EXPECT_EQ(data.interAdTimeInterval, shipped->interAdTimeInterval);
  EXPECT_EQ(data.openAdId3, shipped->openAdId3);
  EXPECT_EQ(data.openAdUnitId, "3e07d1f62c58e0b7");  // the app-open unit the app was given
  // The platform start ran, the analytics queues exist, and the key never reached the log.
  EXPECT_TRUE(log->Contains("ServerScriptTest TestMethod"));
  EXPECT_NE(ZelkGameLibs::AnalyticHelper::shushuReportManager(), nullptr);
  EXPECT_FALSE(log->Contains(data.appKey));
}

TEST_F(SdkStartUpTest, ControllerCopiesAnAssignedAssetFieldForField) {
  // Holds back Awake until the asset is assigned. Otherwise the controller would wake inside
  // AddComponent with no settings and load the shipped ones, as in the test above.
  world->SuspendAwake();
  auto* controller = engine::GameObject::New("SDK")->AddComponent<ZelkSdkController>();
  auto* settings = world->CreateObject<ZelkSDKSettings>();
  // Each string gets a different value, so two fields swapped in the copy show up as a mismatch.
  settings->appKey = "k";
  settings->useAd = true;
  settings->rewardAdId = "r";
  settings->interAdId = "i1";
  settings->bannerId = "b";
  settings->interAdId_2 = "i2";
  settings->viradaUrl = "https://example.invalid/t.json";
  settings->useOpenAd = true;
  settings->useInterReward = true;
  settings->useInterAdDoubleId = true;
  settings->useIap = true;
  settings->openAdId1 = "o1";
  settings->openAdId2 = "o2";
  settings->openAdId3 = "o3";
  settings->interRewardId = "ir";
  // 20.5 and 30.25 are exact in binary, so the copies can be compared with plain equality.
  settings->interAdTimeInterval = 20.5f;
  settings->openAdTimeInterval = 30.25f;
  settings->useUmeng = true;
  settings->umengId = "u";
  settings->openAdUnitId = "oa";
  controller->settings = settings;
  // The controller wakes here. Its data is checked straight away, without running a frame.
  world->ResumeAwake();
  ASSERT_TRUE(controller->ZelkSdkData);
  const ZelkSdkData& d = *controller->ZelkSdkData;
  EXPECT_EQ(std::vector<std::string>({d.appKey, d.rewardAdId, d.interAdId, d.bannerId,
                                      d.interAdId_2, d.viradaUrl, d.openAdId1, d.openAdId2,
                                      d.openAdId3, d.interRewardId, d.umengId, d.openAdUnitId}),
            std::vector<std::string>({"k", "r", "i1", "b", "i2", "https://example.invalid/t.json",
                                      "o1", "o2", "o3", "ir", "u", "oa"}));
  EXPECT_TRUE(d.useAd && d.useOpenAd && d.useInterReward && d.useInterAdDoubleId && d.useIap &&
              d.useUmeng);
  EXPECT_EQ(d.interAdTimeInterval, 20.5f);
  EXPECT_EQ(d.openAdTimeInterval, 30.25f);
}

TEST_F(SdkStartUpTest, TemplatesWakeInListOrderWithTheirFrameWaits) {
  struct Case {
    const char* label;
    std::vector<bool> present;  // false: a null entry
    // Matched to the entries by index, also across a null one. With waits 1, 5, 1 and the second
    // entry null, the 5 goes unused and C still takes the third wait, so the routine ends at 2 + 1
    // = 3.
    std::vector<int> waits;
    std::vector<std::string> expected;  // "<name> awake <frames after the call>"
    int frames;                         // frames until the routine ends
  };
  // The first clone wakes one frame after the call, and each entry's wait passes before the next
  // clone. The last wait counts towards the end as well: with waits 3 and 2, A wakes at 1, B at 1
  // + 3 = 4, and the routine ends at 4 + 2 = 6.
  const Case cases[] = {
      {"one frame each", {true, true, true}, {1, 1, 1}, {"A awake 1", "B awake 2", "C awake 3"}, 4},
      {"longer waits", {true, true}, {3, 2}, {"A awake 1", "B awake 4"}, 6},
      {"zero and negative: no wait",
       {true, true, true},
       {0, -2, 0},
       {"A awake 1", "B awake 1", "C awake 1"},
       1},
      {"short wait list: one frame",
       {true, true, true},
       {2},
       {"A awake 1", "B awake 3", "C awake 4"},
       5},
      {"null entry: skipped, no wait",
       {true, false, true},
       {1, 5, 1},
       {"A awake 1", "C awake 2"},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case gets a new world, so objects and journal lines of the case before cannot be
    // counted again.
    RestartWorld();
    Step(1, kDt);
    auto* root = engine::GameObject::New("SDK")->AddComponent<SDKInit>();
    const char* names[] = {"A", "B", "C"};
    for (size_t i = 0; i < c.present.size(); ++i)
      root->SDKItem.push_back(c.present[i] ? Template(names[i]) : nullptr);
    root->waitFrame = c.waits;
    // Drops the lines the templates wrote when they were built, leaving only those of the clones.
    ClearJournal();
    const int startFrame = world->time().frameCount;
    const int frames = RunInit(root);
    std::vector<std::string> relative;
    for (const std::string& line : Noted()) {
      // The frame number follows the last space. With a start frame of 3, "B awake 7" becomes "B
      // awake 4".
      const size_t at = line.rfind(' ');
      relative.push_back(line.substr(0, at + 1) +
                         std::to_string(std::stoi(line.substr(at + 1)) - startFrame));
    }
    EXPECT_EQ(relative, c.expected);
    EXPECT_EQ(frames, c.frames);
    // Clones keep the template's name and sit under the root.
    int children = 0;
    for (size_t i = 0; i < c.present.size(); ++i) {
      if (!c.present[i]) continue;
      engine::Transform* child = root->transform()->Find(names[i]);
      ASSERT_NE(child, nullptr) << names[i];
      ++children;
    }
    // Catches extra children too: in the null entry case the count is 2, so an empty object made
    // for the missing template would fail here.
    EXPECT_EQ(root->transform()->childCount(), children);
  }
}

TEST_F(SdkStartUpTest, ShippedRootBringsFirebaseAndTheAnalyticsFront) {
  engine::GameObject* root = InstanceHelper::InstantiateGameObjSync(SDKInit::kTemplatePath);
  ASSERT_NE(root, nullptr);
  auto* init = root->GetComponent<SDKInit>();
  ASSERT_NE(init, nullptr);
  RunInit(init);
  EXPECT_NE(root->transform()->Find("FirebaseSDKMgr"), nullptr);
  EXPECT_NE(root->transform()->Find("AnalyticDataHelper"), nullptr);
  // The Firebase check goes out on the second frame of the component's life, as the worker thread
  // test shows, so two frames are enough even for a component cloned last.
  Step(2, kDt);
  ASSERT_NE(FirebaseSDKMgr::Instance(), nullptr);
  EXPECT_TRUE(FirebaseSDKMgr::Instance()->IsReady());
  EXPECT_EQ(FirebasePlatform::Recorded().logLevels,
            std::vector<FirebaseLogLevel>{FirebaseLogLevel::Error});
  EXPECT_EQ(log->Count(engine::LogType::Error), 0);
}

TEST_F(SdkStartUpTest, FirebaseCheckAnsweredOnAWorkerThread) {
  // Set before the component exists, so the check stays open until the test calls Answer.
  FirebasePlatform::Recorded().holdAnswer = true;
  auto* firebase = engine::GameObject::New("Firebase")->AddComponent<FirebaseSDKMgr>();
  EXPECT_EQ(FirebaseSDKMgr::Instance(), firebase);
  Step(1, kDt);
  EXPECT_EQ(FirebasePlatform::Recorded().checks, 0);  // asked one frame after the start
  Step(1, kDt);
  EXPECT_EQ(FirebasePlatform::Recorded().checks, 1);
  EXPECT_EQ(firebase->firebaseStatus.load(), FirebaseSDKMgr::FirebaseStatus::INIT);
  FirebasePlatformRecorder* platform = &FirebasePlatform::Recorded();
  std::thread worker([platform] { platform->Answer(FirebaseDependencyStatus::Available); });
  // Joining first makes the worker's writes complete and visible here. No frame runs before the
  // next check, so the answer itself must make the manager ready, not a later update.
  worker.join();
  EXPECT_TRUE(firebase->IsReady());
}

TEST_F(SdkStartUpTest, FirebaseAnswerAfterTheComponentIsGoneIsIgnored) {
  FirebasePlatform::Recorded().holdAnswer = true;
  auto* firebase = engine::GameObject::New("Firebase")->AddComponent<FirebaseSDKMgr>();
  // The check is asked on the second frame. After one frame there would be no open question for
  // the late answer to reach.
  Step(2, kDt);
  // Removes the component at once, while the platform still has its question to answer.
  engine::Object::DestroyImmediate(firebase->gameObject());
  EXPECT_EQ(FirebaseSDKMgr::Instance(), nullptr);
  FirebasePlatform::Recorded().Answer(FirebaseDependencyStatus::UnavailableOther);
  EXPECT_EQ(log->Count(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace services_test
