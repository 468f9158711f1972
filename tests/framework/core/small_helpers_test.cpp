/*
 * Covers small independent helpers: version comparison, text formatting, layer lookup and masks,
 * enum flags, tuple and callback types, calendar days and device grading. Most tests call a helper
 * with fixed input and compare the result, and those with a failure path also read the captured
 * log. The layer tests rely on lookups being cached for the life of a world.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/app/screen.h"
#include "framework/core/build_utils.h"
#include "framework/core/composite_format.h"
#include "framework/core/enum_extensions.h"
#include "framework/core/extension_class.h"
#include "framework/core/h_action.h"
#include "framework/core/h_layer_manager.h"
#include "framework/core/param_struct.h"
#include "framework/core/utils.h"
#include "support/engine_fixture.h"

namespace {
class SmallHelpersTest : public testing_support::EngineTest {};

TEST_F(SmallHelpersTest, VersionComparer) {
  struct Case {
    const char* source;
    const char* target;
    bool newer;
  };
  // The first part that differs decides, so 2.0.0 to 1.9.9 is not newer despite the larger later
  // parts. A version with fewer than three parts on either side gives false, and a fourth part
  // does not prevent the comparison.
  const Case cases[] = {
      {"1.2.3", "1.2.4", true},  {"1.2.3", "1.3.0", true},  {"1.2.3", "2.0.0", true},
      {"1.2.3", "1.2.3", false}, {"1.2.3", "0.9.9", false}, {"2.0.0", "1.9.9", false},
      {"1.2", "9.9.9", false},   {"1.2.3", "1.2", false},   {"1.2.3.4", "1.2.4", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " -> " + c.target);
    EXPECT_EQ(ZelkGameLibs::BuildUtils::CheckIsNewVersion(c.source, c.target), c.newer);
  }
  // Versions that are too short are turned down quietly. Only a part that is not a number, as in
  // the next call, is logged.
  EXPECT_EQ(log->Count(engine::LogType::Error), 0);
  EXPECT_FALSE(ZelkGameLibs::BuildUtils::CheckIsNewVersion("1.a.3", "1.2.4"));
  EXPECT_TRUE(log->Contains(engine::LogType::Error,
                            "parse version error. clientversion: 1.a.3 serverversion: 1.2.4\n "));
}

TEST_F(SmallHelpersTest, CompositeFormat) {
  EXPECT_EQ(framework::Format("方法{0}已经在执行!", "r"), "方法r已经在执行!");
  // A positive width pads on the left and a negative one on the right, so 7 in width 4 becomes
  // three spaces and the digit. Doubled braces come out as single ones.
  EXPECT_EQ(framework::Format("{0,4}|{1,-3}|{{x}}", 7, "a"), "   7|a  |{x}");
  // F2 gives two decimals, D3 pads with zeros to three digits, and N0 groups by thousands with no
  // decimals.
  EXPECT_EQ(framework::Format("{0:F2} {1:D3} {2:N0}", 1.5, 7, 1234567), "1.50 007 1,234,567");
  // Both a missing argument and a lone closing brace are errors, so literal braces in a format
  // have to be doubled.
  EXPECT_THROW(framework::Format("{1}", 0), framework::FormatError);
  EXPECT_THROW(framework::Format("a}b"), framework::FormatError);
}

TEST_F(SmallHelpersTest, LayerHelpers) {
  // -1 has all 32 bits set, so it contains any layer.
  EXPECT_TRUE(EnumExtensions::HasLayer(engine::LayerMask(-1), 17));
  EXPECT_FALSE(EnumExtensions::HasLayer(engine::LayerMask(0), 0));
  // Index 35 wraps to 35 - 32 = 3, the bit that is set.
  EXPECT_TRUE(EnumExtensions::HasLayer(engine::LayerMask(1 << 3), 35));  // modulo 32
  EXPECT_TRUE(EnumExtensions::HasLayer(engine::LayerMask(0b111), engine::LayerMask(0b101)));

  int player = H_LayerManager::GetLayer("Player");
  EXPECT_EQ(player, engine::LayerMask::NameToLayer("Player"));
  EXPECT_EQ(H_LayerManager::layerCache().at("Player"), player);
  EXPECT_EQ(H_LayerManager::GetLayer("NoSuchLayer"), -1);
  // A failed lookup is cached as well, as -1. Callers must test for -1 before shifting by the
  // result.
  EXPECT_EQ(H_LayerManager::layerCache().at("NoSuchLayer"), -1);
}

// Every layer name the framework names is a layer of its own, so a mask built from one is a
// real bit; an unknown name stays a logged -1.
TEST_F(SmallHelpersTest, EveryNamedLayerHasItsOwnIndex) {
  const char* names[] = {H_LayerManager::Default,
                         H_LayerManager::TransparentFX,
                         H_LayerManager::IgnoreRaycast,
                         H_LayerManager::Water,
                         H_LayerManager::UI,
                         H_LayerManager::Player,
                         H_LayerManager::PlayerRagdoll,
                         H_LayerManager::OtherPlayer,
                         H_LayerManager::OtherPlayerRagdoll,
                         H_LayerManager::Environment,
                         H_LayerManager::NotStandEnvironment,
                         H_LayerManager::StandWall,
                         H_LayerManager::EnvironmentGrid,
                         H_LayerManager::ActionEnvironment,
                         H_LayerManager::IgnoreDisplay,
                         H_LayerManager::Organ,
                         H_LayerManager::Physic,
                         H_LayerManager::Effect,
                         H_LayerManager::IgnoreGazeCast};
  // Collects the indices seen so far. insert reports false in its second value when an index is
  // already present, which exposes two names that share a layer.
  std::set<int> seen;
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const int layer = H_LayerManager::GetLayer(name);
    ASSERT_GE(layer, 0);
    ASSERT_LT(layer, engine::LayerMask::kLayerCount);
    EXPECT_TRUE(seen.insert(layer).second);
    EXPECT_EQ(engine::LayerMask::LayerToName(layer), name);
    // The overload that takes a list returns a bit mask, while the one that takes a single name
    // returns an index. Layer 3 would give 3 from one and 8 from the other.
    EXPECT_EQ(H_LayerManager::GetLayer(std::vector<std::string>{name}), 1 << layer);
  }
  EXPECT_FALSE(log->Contains(engine::LogType::Error, "no layer named"));

  EXPECT_EQ(H_LayerManager::GetLayer("NoSuchLayer"), -1);
  EXPECT_EQ(H_LayerManager::GetLayer("NoSuchLayer"), -1);
  // Two lookups leave one message, because the second is answered from the cache. The whole error
  // list is compared, so the named layers above must not have logged anything either.
  EXPECT_EQ(log->Messages(engine::LogType::Error),
            std::vector<std::string>{"H_LayerManager: no layer named \"NoSuchLayer\""});
}

enum class FlagA { X = 1, Y = 2 };
enum class FlagB { X = 1 };
TEST_F(SmallHelpersTest, HasFlagRejectsMixedEnumerations) {
  // The value 3 combines X and Y although no enumerator has it, and the test for Y looks at its
  // bit.
  EXPECT_TRUE(EnumExtensions::HasFlag(static_cast<FlagA>(3), FlagA::Y));
  // Both enumerators equal 1, so the exception comes from the difference in type and not from the
  // value.
  EXPECT_THROW(EnumExtensions::HasFlag(FlagA::X, FlagB::X), std::invalid_argument);
}

TEST_F(SmallHelpersTest, TupleAndCallbackTypes) {
  // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
  // between the template arguments.
  EXPECT_EQ((ParamStruct<int, std::string>(1, "a")), (ParamStruct<int, std::string>(1, "a")));
  EXPECT_NE((ParamStruct<int, std::string>(1, "a")), (ParamStruct<int, std::string>(2, "a")));
  // The result type comes first and the parameter types follow, so this holds a bool(uint32_t)
  // callable.
  H_ActionR<bool, uint32_t> gate = [](uint32_t id) { return id > 1000; };
  EXPECT_TRUE(gate(1001u));
  std::map<std::string, int> table{{"a", 1}};
  // An existing key is overwritten, so "a" changes from 1 to 2. This differs from try_emplace,
  // which would keep the old value.
  ExtensionClass::TryAddEx(table, "a", 2);
  ExtensionClass::TryAddEx(table, "b", 3);
  EXPECT_EQ(table, (std::map<std::string, int>{{"a", 2}, {"b", 3}}));
}

TEST_F(SmallHelpersTest, CalendarAndDeviceUtilities) {
  using engine::DateTime;
  // Calendar dates are compared, not elapsed time: twenty minutes across midnight count as a newer
  // day, while the nineteen hours within one date in the next check do not.
  EXPECT_TRUE(
      ZelkGameLibs::Utils::IsNewerDay(DateTime{2024, 1, 1, 0, 10}, DateTime{2023, 12, 31, 23, 50}));
  EXPECT_FALSE(ZelkGameLibs::Utils::IsNewerDay(DateTime{2024, 1, 1, 20}, DateTime{2024, 1, 1, 1}));
  EXPECT_FALSE(ZelkGameLibs::Utils::IsNewerDay(DateTime{2023, 12, 31}, DateTime{2024, 1, 1}));
  // The level follows whole gigabytes rounded down: 2047 / 1024 gives 1 and 2048 / 1024 gives 2.
  for (auto [mb, level] : {std::pair{1024, 1}, {2047, 1}, {2048, 2}, {3072, 3}, {4096, 4}}) {
    engine::SystemInfo::set_systemMemorySize(mb);
    EXPECT_EQ(ZelkGameLibs::Utils::DeviceLevel(), level) << mb;
  }
  EXPECT_TRUE(log->Contains("DeviceLevel:3, memorySize:3072, memorySizeG:3"));
}

}  // namespace
