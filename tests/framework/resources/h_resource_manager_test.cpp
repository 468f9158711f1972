/*
 * Checks how HResourceManager loads assets by path, caches them and keeps count of bundle
 * dependencies. A synchronous load asks the cache first, then the engine's resources, and stores
 * what it found; the coroutine load does the same over frames and reports through a callback. The
 * cache and the bundle tables belong to one shared manager, so tests clear the cache or the log
 * where an earlier step could answer for a later one. The bundle tests read no real bundle: they
 * work on the tables and a manifest filled in by hand.
 */
#include "framework/resources/h_resource_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/assets/text_asset.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "framework/tasks/game_tools.h"
#include "resources_test_content.h"
#include "support/engine_fixture.h"

namespace {
using engine::GameObject;
using engine::LogType;
using engine::TextAsset;
using namespace resources_test;

// Gives the synchronous tests their suite name and serves as the base of the coroutine fixture
// below.
class HResourceManagerTest : public ResourcesTest {};

TEST_F(HResourceManagerTest, TypedLoadIsCachedUnderItsPathAndTheCacheAnswersFirst) {
  GameObject* sample = HResourceManager::GetResoucresSync<GameObject>(kSample);
  ASSERT_NE(sample, nullptr);
  EXPECT_EQ(sample->name(), "Sample");
  EXPECT_EQ(HResourceManager::GetRserouceCache<GameObject>(kSample), sample);

  // An entry answers without a load, whatever it holds.
  auto* other = engine::Resources::Load<GameObject>(kPoolItem);
  // Puts a different prefab under the path on purpose. If the load went to the resources first, it
  // would return the sample and the next check would fail.
  HResourceManager::AddResoucrceCache(kSample, other);
  EXPECT_EQ(HResourceManager::GetResoucresSync<GameObject>(kSample), other);

  // Without caching nothing is stored.
  EXPECT_NE(HResourceManager::GetResoucresSync<GameObject>(kNested, true, false), nullptr);
  EXPECT_EQ(HResourceManager::GetRserouceCache<GameObject>(kNested), nullptr);

  HResourceManager::RemoveRserouceCache(kSample);
  EXPECT_EQ(HResourceManager::GetRserouceCache<GameObject>(kSample), nullptr);
  // Puts an entry back so that ClearCache has something to remove.
  HResourceManager::AddResoucrceCache(kSample, sample);
  HResourceManager::Instance().ClearCache();
  EXPECT_TRUE(HResourceManager::Instance().rescourceCache.empty());
}

// A lookup succeeds only when the entry is alive and of the asked type. An entry of another type
// reads as null but stays in place until a load replaces it.
TEST_F(HResourceManagerTest, CacheEntriesAreTypedAndDeadOnesCountAsAbsent) {
  auto* notes = engine::Resources::Load<TextAsset>(kNotes);
  ASSERT_NE(notes, nullptr);
  HResourceManager::AddResoucrceCache(kSample, notes);
  // The wrong type gives null here, while the next line shows that the entry itself is untouched.
  EXPECT_EQ(HResourceManager::GetRserouceCache<GameObject>(kSample), nullptr);
  EXPECT_EQ(HResourceManager::GetRserouceCache<TextAsset>(kSample), notes);

  // The typed load of another type loads and replaces the entry.
  GameObject* sample = HResourceManager::GetResoucresSync<GameObject>(kSample);
  ASSERT_NE(sample, nullptr);
  EXPECT_EQ(HResourceManager::GetRserouceCache<GameObject>(kSample), sample);
  // A path holds one entry whatever its type, so storing the prefab has pushed the text asset out.
  EXPECT_EQ(HResourceManager::GetRserouceCache<TextAsset>(kSample), nullptr);

  // The untyped load wants a scene object under the path as well.
  HResourceManager::AddResoucrceCache(kSample, notes);
  EXPECT_EQ(HResourceManager::GetResoucresSync(kSample), sample);
  EXPECT_EQ(HResourceManager::GetRserouceCache<GameObject>(kSample), sample);

  // Adding null is ignored: the prefab stored before stays under the path.
  HResourceManager::AddResoucrceCache(kSample, nullptr);
  EXPECT_EQ(HResourceManager::GetRserouceCache<GameObject>(kSample), sample);

  HResourceManager::AddResoucrceCache(kNotes, notes);
  // Unloads the asset while its cache entry remains. The entry then counts as absent, so the load
  // below fetches the asset anew. The old pointer must not be used after this.
  engine::Resources::UnloadAsset(notes);
  EXPECT_EQ(HResourceManager::GetRserouceCache<TextAsset>(kNotes), nullptr);
  TextAsset* reloaded = HResourceManager::GetResoucresSync<TextAsset>(kNotes);
  ASSERT_NE(reloaded, nullptr);
  EXPECT_EQ(HResourceManager::GetRserouceCache<TextAsset>(kNotes), reloaded);
}

// The typed load drops a leading "resources/" in either case before it loads and stores.
// "Resources/" followed by the sample path therefore ends up under the sample path alone.
TEST_F(HResourceManagerTest, OnlyALeadingResourcesSegmentIsStripped) {
  struct Case {
    std::string asked;
    std::string storedUnder;
  };
  const std::vector<Case> cases = {
      {std::string("resources/") + kSample, kSample},
      {std::string("Resources/") + kSample, kSample},
      {kNested, kNested},  // a folder of that name further in is a real folder
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    // Starts each case with an empty cache. The first two cases share a stored path, so the second
    // would otherwise be answered by the entry of the first.
    HResourceManager::Instance().ClearCache();
    GameObject* loaded = HResourceManager::GetResoucresSync<GameObject>(c.asked);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(HResourceManager::GetRserouceCache<GameObject>(c.storedUnder), loaded);
    EXPECT_EQ(HResourceManager::Instance().rescourceCache.size(), 1u);  // the asked path stays a miss
  }
  EXPECT_FALSE(log->Contains(LogType::Error, "Reasources Load Faild"));
}

// The typed load logs the path after stripping the prefix, the untyped load logs it as asked. That
// is why the last case fails although the sample exists: the untyped load looks for it with
// "Resources/" still in front.
TEST_F(HResourceManagerTest, MissingAssetsAreLoggedAndGiveNull) {
  struct Case {
    const char* what;
    std::function<engine::Object*()> load;
    std::string logged;
  };
  // Captured by reference in the table below, so it has to outlive the cases.
  const std::string prefixed = std::string("resources/") + kMissing;
  const std::vector<Case> cases = {
      {"typed", [] { return HResourceManager::GetResoucresSync<GameObject>(kMissing); },
       std::string("Reasources Load Faild:") + kMissing},
      {"typed, prefixed", [&] { return HResourceManager::GetResoucresSync<GameObject>(prefixed); },
       std::string("Reasources Load Faild:") + kMissing},
      {"untyped", [] { return HResourceManager::GetResoucresSync(kMissing); },
       std::string("Failed to load by resource path: ") + kMissing},
      {"untyped, prefix kept", [&] { return HResourceManager::GetResoucresSync(std::string("Resources/") + kSample); },
       std::string("Failed to load by resource path: Resources/") + kSample},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first two cases expect the same message. Without clearing, the second would pass on the
    // line the first one logged.
    log->Clear();
    EXPECT_EQ(c.load(), nullptr);
    EXPECT_TRUE(log->Contains(LogType::Error, c.logged));
  }
  // A failed load stores nothing, not even a null entry.
  EXPECT_TRUE(HResourceManager::Instance().rescourceCache.empty());
}

// Records callbacks as name and frame, such as "Sample@12", so one comparison checks both which
// asset arrived and when.
class HResourceManagerAsyncTest : public HResourceManagerTest {
 protected:
  // The callback writes into the fixture and dereferences the loaded object, so it relies on being
  // called with an asset and never with null.
  LoadFinishCallBack<GameObject> Record() {
    return [this](GameObject* go) { got.push_back(go->name() + "@" + std::to_string(engine::Time::frameCount())); };
  }
  std::string At(int frame) const { return "@" + std::to_string(frame); }
  std::vector<std::string> got;
};

// With the start at frame 10, the callback comes in frame 11 and the coroutine ends in frame 12. A
// second load of the same path then calls back inside its own start, still in frame 12, because
// the cache answers without waiting.
TEST_F(HResourceManagerAsyncTest, LoadsOverAFrameCachesAndAnswersACachedPathAtOnce) {
  const int start = engine::Time::frameCount();
  engine::Coroutine load = GameTools::StartToolCoroutine(HResourceManager::GetResoucresAsync<GameObject>(kSample, Record()));
  EXPECT_TRUE(got.empty());
  Step(1);
  EXPECT_EQ(got, std::vector<std::string>{"Sample" + At(start + 1)});
  EXPECT_NE(HResourceManager::GetRserouceCache<GameObject>(kSample), nullptr);
  EXPECT_TRUE(load.IsRunning());  // one more frame after the callback
  Step(1);
  EXPECT_TRUE(load.IsDone());

  engine::Coroutine cached = GameTools::StartToolCoroutine(HResourceManager::GetResoucresAsync<GameObject>(kSample, Record()));
  // No frame was stepped since the coroutine started, so this entry can only come from the start
  // itself.
  EXPECT_EQ(got.size(), 2u);
  EXPECT_EQ(got.back(), "Sample" + At(start + 2));
  EXPECT_TRUE(cached.IsDone());

  // The reload routine fills the cache for a path not yet in it.
  engine::Coroutine reload =
      GameTools::StartToolCoroutine(HResourceManager::Instance().ReloadRescourceCache<GameObject>(kPoolItem));
  Step(3);
  EXPECT_TRUE(reload.IsDone());
  EXPECT_NE(HResourceManager::GetRserouceCache<GameObject>(kPoolItem), nullptr);
}

TEST_F(HResourceManagerAsyncTest, AMissingAssetIsLoggedAndNeverCalledBack) {
  struct Case {
    std::string path;
    bool prefixNamed;
  };
  // The second path names an asset that exists without its prefix. The coroutine load does not
  // strip the prefix, so it fails like a missing asset and logs an extra hint about it.
  const std::vector<Case> cases = {{kMissing, false}, {std::string("Resources/") + kSample, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    log->Clear();
    engine::Coroutine load = GameTools::StartToolCoroutine(HResourceManager::GetResoucresAsync<GameObject>(c.path, Record()));
    Step(2);
    EXPECT_TRUE(load.IsDone());
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(log->Contains(LogType::Error, "Null::>>>>>" + c.path));
    // Compares both ways: the hint has to appear for the prefixed path and has to be absent for
    // the plain one.
    EXPECT_EQ(log->Contains(LogType::Error, "加载路径前缀不需要Resources文件夹:" + c.path), c.prefixNamed);
  }
}

TEST_F(HResourceManagerTest, BundleTablesStayInertForNamesNeverLoaded) {
  // The emptiness check below looks at the whole log, so lines from the setup have to go first.
  log->Clear();
  HResourceManager::Uninstall("UI/UI_GameLobby/UI_GameLobby", false);
  HResourceManager::Uninstall("UI/UI_GameLobby/UI_GameLobby", true);
  HResourceManager::RemoveDependencie("ui/ui_gamelobby/ui_gamelobby.bundle", true);
  EXPECT_TRUE(log->Entries().empty());
  // With no manifest set, the load stops with an error and leaves neither a bundle nor a loading
  // mark behind.
  EXPECT_EQ(HResourceManager::LoadAssetBundleSync("ui/root"), nullptr);
  EXPECT_TRUE(log->Contains(LogType::Error, "未能获取manifest,RecourceManager未初始化"));
  EXPECT_TRUE(HResourceManager::Instance().bundles.empty());
  EXPECT_TRUE(HResourceManager::loadingBundlesHash().empty());
}

TEST_F(HResourceManagerTest, DependencyCountsAreRaisedPerLoadAndReleasedByUninstall) {
  HResourceManager& manager = HResourceManager::Instance();
  // The order is the preference: "hd" stands first, so "atlas.sd" becomes "atlas.hd". "xx" is not
  // listed and is not picked, and "other.sd" has no variants in the manifest and keeps its name.
  manager.m_Variants = {"hd", "sd"};
  manager.manifest = std::make_shared<AssetBundleManifest>();
  manager.manifest->dependencies["view.bundle"] = {"atlas.sd", "shared.bundle"};
  manager.manifest->bundlesWithVariant = {"atlas.sd", "atlas.hd", "atlas.xx"};
  EXPECT_EQ(manager.RemapVariantName("atlas.sd"), "atlas.hd");
  EXPECT_EQ(manager.RemapVariantName("other.sd"), "other.sd");

  HResourceManager::LoadAssetBundleSync("view");  // no bundle can be read, the counts still move
  // The name was completed to "view.bundle", and its dependencies are stored after remapping, so
  // the counts run under "atlas.hd" and not "atlas.sd".
  EXPECT_EQ(HResourceManager::assetDependencies()["view.bundle"],
            (std::vector<std::string>{"atlas.hd", "shared.bundle"}));
  EXPECT_EQ(HResourceManager::ReferenceCountDic(), (std::map<std::string, int>{{"atlas.hd", 1}, {"shared.bundle", 1}}));
  // Loading the same name again raises each dependency once more, from 1 to 2.
  HResourceManager::LoadAssetBundleSync("view");
  EXPECT_EQ(HResourceManager::ReferenceCountDic()["atlas.hd"], 2);

  // The name is matched in lower case with the extension added, so "VIEW" releases "view.bundle".
  // Each count drops by one, from 2 to 1.
  HResourceManager::Uninstall("VIEW", false);
  EXPECT_EQ(HResourceManager::ReferenceCountDic(), (std::map<std::string, int>{{"atlas.hd", 1}, {"shared.bundle", 1}}));
  EXPECT_EQ(HResourceManager::assetDependencies().count("view.bundle"), 0u);
}

}  // namespace
