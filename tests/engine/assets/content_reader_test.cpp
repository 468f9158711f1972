/*
 * Feeds JSON to ContentReader and checks the fields of an AssetsProbe afterwards, along with the
 * messages logged for bad input. The Read helper gives each call its own ContentContext, which
 * counts errors and warnings, and a read passes only if both are zero. Tables cover the accepted
 * spellings and the refused values, and the last test sends a probe through ContentWriter and
 * back.
 */
#include "engine/assets/content_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/assets/content_writer.h"
#include "support/engine_fixture.h"
#include "test_types.h"

namespace engine::assets_test {
namespace {

using json = nlohmann::json;

// Reads `fields` into a fresh probe; nothing of a template around it.
class ContentReaderTest : public testing_support::EngineTest {
 protected:
  bool Read(const json& fields, AssetsProbe& probe) {
    // The name given here starts each message, which is why the bad values below look for "test:
    // ".
    ContentContext ctx("test");
    ContentReader(ctx).ReadObject(fields, probe, "AssetsProbe");
    // Has to run before the counts are read, since a problem with a deferred reference can only
    // show up here.
    ctx.ResolveDeferred();
    return ctx.errorCount() == 0 && ctx.warningCount() == 0;
  }
  // A new object for each call, so no case sees fields set by an earlier one.
  AssetsProbe& NewProbe() { return *GameObject::New("P")->AddComponent<AssetsProbe>(); }
};

TEST_F(ContentReaderTest, ReadsEveryFieldKind) {
  AssetsProbe& p = NewProbe();
  // The numbers are chosen for their width: 9000000000 needs more than 32 bits, and 4294967295 is
  // the largest unsigned 32-bit value, which a signed int could not hold.
  ASSERT_TRUE(Read(json::parse(R"({
    "enabled": false, "flag": true, "count": -3, "big": 9000000000, "mask": 4294967295,
    "speed": 1.5, "precise": 0.125, "label": "hello",
    "v2": [1, 2], "v3": {"x": 1, "z": 3}, "v4": [1, 2, 3, 4],
    "color": [0.5, 0.25, 1, 0.5], "rotation": [0, 0, 0, 1], "area": {"x": 1, "y": 2, "width": 3, "height": 4},
    "curve": {"keys": [[0, 0, 0, 1], [1, 1, 1, 0]], "preWrapMode": "Loop", "postWrapMode": "PingPong"},
    "gradient": {"mode": "Fixed", "colorKeys": [{"color": "#FF0000", "time": 0}, {"color": [0, 0, 1], "time": 1}],
                 "alphaKeys": [[1, 0], [0.5, 1]]},
    "mood": "Angry", "numbers": [3, 1, 2], "weights": {"a": 0.5, "b": 2},
    "reward": {"id": "gem", "amount": 5}, "rewards": [{"id": "x"}, {"id": "y", "amount": 2}],
    "other": null})"),
                   p))
      << log->Entries().size();
  EXPECT_FALSE(p.enabled());
  EXPECT_TRUE(p.flag);
  EXPECT_EQ(p.count, -3);
  EXPECT_EQ(p.big, 9000000000LL);
  EXPECT_EQ(p.mask, 4294967295u);
  EXPECT_FLOAT_EQ(p.speed, 1.5f);
  EXPECT_DOUBLE_EQ(p.precise, 0.125);
  EXPECT_EQ(p.label, "hello");
  EXPECT_EQ(p.v2, Vector2(1, 2));
  // The y was left out of the object and reads as 0.
  EXPECT_EQ(p.v3, Vector3(1, 0, 3));
  EXPECT_EQ(p.v4, Vector4(1, 2, 3, 4));
  EXPECT_EQ(p.color, Color(0.5f, 0.25f, 1, 0.5f));
  EXPECT_EQ(p.area, Rect(1, 2, 3, 4));
  ASSERT_EQ(p.curve.length(), 2);
  EXPECT_EQ(p.curve[1], Keyframe(1, 1, 1, 0));
  EXPECT_EQ(p.curve.preWrapMode, WrapMode::Loop);
  EXPECT_EQ(p.curve.postWrapMode, WrapMode::PingPong);
  EXPECT_EQ(p.gradient.mode, GradientMode::Fixed);
  ASSERT_EQ(p.gradient.colorKeys().size(), 2u);
  // The two keys spell their colours differently, one as hex text and one as a list of three
  // numbers, where alpha becomes 1.
  EXPECT_EQ(p.gradient.colorKeys()[0].color, Color::red());
  EXPECT_EQ(p.gradient.colorKeys()[1].color, Color::blue());
  // In list form the alpha comes first and the time second: [0.5, 1] is alpha 0.5 at time 1.
  EXPECT_FLOAT_EQ(p.gradient.alphaKeys()[1].alpha, 0.5f);
  EXPECT_EQ(p.mood, Mood::Angry);
  EXPECT_EQ(p.numbers, (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(p.weights, (std::map<std::string, float>{{"a", 0.5f}, {"b", 2.0f}}));
  EXPECT_EQ(p.reward.id, "gem");
  EXPECT_EQ(p.reward.amount, 5);
  ASSERT_EQ(p.rewards.size(), 2u);
  EXPECT_EQ(p.rewards[1].id, "y");
  EXPECT_EQ(p.rewards[1].amount, 2);
}

TEST_F(ContentReaderTest, AlternativeForms) {
  struct Case {
    const char* json;
    std::function<bool(const AssetsProbe&)> check;
  };
  // The length of a list decides its meaning. Three numbers for a rotation are Euler angles in
  // degrees, four are the quaternion itself; six numbers for a curve key add the in and out
  // weights and turn on weighting for both sides; four for a colour key are red, green, blue and
  // time. In "#00FF0080" the last pair is alpha: hex 80 is 128, so 128 / 255.
  const Case cases[] = {
      {R"({"color": "#00FF0080"})", [](auto& p) { return p.color == Color(0, 1, 0, 128 / 255.0f); }},
      {R"({"color": {"r": 1, "a": 0.5}})", [](auto& p) { return p.color == Color(1, 0, 0, 0.5f); }},
      {R"({"color": [1, 1, 1]})", [](auto& p) { return p.color == Color::white(); }},
      {R"({"rotation": {"euler": [0, 90, 0]}})",
       [](auto& p) { return Quaternion::Angle(p.rotation, Quaternion::Euler(0, 90, 0)) < 1e-3f; }},
      {R"({"rotation": [90, 0, 0]})",
       [](auto& p) { return Quaternion::Angle(p.rotation, Quaternion::Euler(90, 0, 0)) < 1e-3f; }},
      {R"({"rotation": {"x": 0, "y": 0, "z": 1, "w": 0}})", [](auto& p) { return p.rotation.z == 1; }},
      {R"({"area": [1, 2, 3, 4]})", [](auto& p) { return p.area == Rect(1, 2, 3, 4); }},
      {R"({"v2": {"y": 7}})", [](auto& p) { return p.v2 == Vector2(0, 7); }},
      {R"({"mood": 5})", [](auto& p) { return p.mood == Mood::Angry; }},
      {R"({"mood": "angry"})", [](auto& p) { return p.mood == Mood::Angry; }},
      {R"({"count": 4.0})", [](auto& p) { return p.count == 4; }},
      {R"({"flag": 1})", [](auto& p) { return p.flag; }},
      {R"({"speed": "-inf"})", [](auto& p) { return std::isinf(p.speed) && p.speed < 0; }},
      {R"({"curve": [[0, 1], {"time": 1, "value": 2, "inTangent": "inf"}]})",
       [](auto& p) { return p.curve.length() == 2 && std::isinf(p.curve[1].inTangent); }},
      {R"({"curve": {"keys": [[0, 0, 0, 0, 0.5, 0.25]]}})",
       [](auto& p) { return p.curve[0].weightedMode == WeightedMode::Both && p.curve[0].outWeight == 0.25f; }},
      {R"({"gradient": {"colorKeys": [[1, 0, 0, 0.5]]}})",
       [](auto& p) { return p.gradient.colorKeys()[0].time == 0.5f && p.gradient.colorKeys()[0].color == Color::red(); }},
      {R"({"numbers": null})", [](auto& p) { return p.numbers.empty(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    AssetsProbe& p = NewProbe();
    // Not empty at the start, so the row with null shows that null clears the list.
    p.numbers = {1};
    EXPECT_TRUE(Read(json::parse(c.json), p));
    EXPECT_TRUE(c.check(p));
  }
}

TEST_F(ContentReaderTest, BadValuesAreNamedAndLeaveTheField) {
  struct Case {
    const char* json;
    const char* logged;
  };
  // The messages carry the path to the value: a dot leads into a record, as in reward.amount, and
  // an index into a list, so the "two" in [1, "two"] is numbers[1]. 3000000000 is whole but above
  // the int limit of 2147483647. 1e300 has to be refused before it is converted, because C++
  // leaves the conversion of a double that does not fit an int undefined.
  const Case cases[] = {
      {R"({"speed": "fast"})", "AssetsProbe.speed: expected a number"},
      {R"({"count": 1.5})", "AssetsProbe.count: expected a whole number"},
      {R"({"mask": -1})", "AssetsProbe.mask: the number -1 is out of range"},
      {R"({"count": 3000000000})", "out of range"},
      {R"({"count": 1e300})", "AssetsProbe.count: the number 1e+300 is out of range"},
      {R"({"label": 3})", "expected a string"},
      {R"({"flag": "yes"})", "expected true or false"},
      {R"({"mood": "Sleepy"})", "unknown value 'Sleepy' (one of Calm, Angry)"},
      {R"({"v3": [1, 2]})", "a Vector3 needs 3 numbers, got 2"},
      {R"({"v3": {"q": 1}})", "unknown key 'q' in a Vector3"},
      {R"({"color": "#GG0000"})", "cannot read colour"},
      {R"({"curve": {"keys": [[0]]}})", "a curve key is"},
      {R"({"curve": {"preWrapMode": "Sideways"}})", "unknown wrap mode"},
      {R"({"gradient": {"mode": "Smooth"}})", "unknown gradient mode"},
      {R"({"numbers": [1, "two"]})", "AssetsProbe.numbers[1]: expected a whole number"},
      {R"({"weights": [1]})", "expected an object (a map)"},
      {R"({"reward": {"amount": "x"}})", "AssetsProbe.reward.amount: expected a whole number"},
      {R"({"other": "Child"})", "expected {\"ref\": ..}, {\"asset\": ..} or null"},
      {R"({"other": {"ref": "Child"}})", "only works inside a template or scene"},
      {R"({"onFire": {"method": "Ping"}})", "expected a list of calls"},
      {R"({"speeed": 1})", "unknown field 'speeed'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    log->Clear();
    AssetsProbe& p = NewProbe();
    // These values differ from the fields' values in the table, so the checks at the end show that
    // a refused value changes nothing, not even to zero.
    p.speed = 2;
    p.count = 8;
    p.numbers = {5};
    EXPECT_FALSE(Read(json::parse(c.json), p));
    // No log type is given, so the case does not depend on whether the reader reports an error or
    // a warning.
    EXPECT_TRUE(log->Contains(c.logged));
    EXPECT_TRUE(log->Contains("test: "));
    EXPECT_EQ(p.speed, 2);
    EXPECT_EQ(p.count, 8);
  }
}

TEST_F(ContentReaderTest, PlainRecordsReadOnTheirOwn) {
  Reward r;
  // FromJson takes a plain struct and needs no context from the caller. Without an object name the
  // path starts at the field, so the message below reads "reward.json: amount:".
  EXPECT_TRUE(ContentReader::FromJson(json::parse(R"({"id": "coin", "amount": 3})"), r, "reward.json"));
  EXPECT_EQ(r.id, "coin");
  EXPECT_EQ(r.amount, 3);
  EXPECT_FALSE(ContentReader::FromJson(json::parse(R"({"amount": "many"})"), r, "reward.json"));
  EXPECT_TRUE(log->Contains(LogType::Error, "reward.json: amount: expected a whole number"));
  // The same record was used for both reads, so this 3 is left from the first one.
  EXPECT_EQ(r.amount, 3);
}

TEST_F(ContentReaderTest, WriterOutputReadsBackToTheSameValues) {
  AssetsProbe& a = NewProbe();
  // JSON has no number for infinity, so the speed and a tangent use the text "inf". The rotation
  // has length 1, as 0.36 + 0.64 = 1, so normalising it would not change what it stands for.
  ASSERT_TRUE(Read(json::parse(R"({
    "flag": true, "count": 7, "big": -5, "mask": 9, "speed": "inf", "precise": 2.5, "label": "x\u00e9",
    "v2": [1, 2], "v3": [3, 4, 5], "v4": [6, 7, 8, 9], "color": [0.1, 0.2, 0.3, 0.4],
    "rotation": [0, 0.6, 0, 0.8], "area": [1, 2, 3, 4],
    "curve": {"keys": [[0, 0, "inf", 1], [1, 1, 1, 0, 0.2, 0.4]], "postWrapMode": "Loop"},
    "gradient": {"colorKeys": [[1, 0, 0, 0], [0, 1, 0, 1]], "alphaKeys": [[0.5, 0.5]]},
    "mood": "Angry", "numbers": [1, 2], "weights": {"k": 1.5}, "reward": {"id": "r", "amount": 1},
    "rewards": [{"id": "a", "amount": 2}]})"),
                   a));
  json written = ContentWriter().WriteObject(a);
  AssetsProbe& b = NewProbe();
  EXPECT_TRUE(Read(written, b)) << ContentWriter::Dump(written);
  // Comparing the two JSON forms covers all written fields at once, lists, curve and gradient
  // included.
  EXPECT_EQ(ContentWriter().WriteObject(b), written);
  // The enum is written by name and infinity as text, both spellings that the reader accepts.
  EXPECT_EQ(written["mood"], "Angry");
  EXPECT_EQ(written["speed"], "inf");
}

}  // namespace
}  // namespace engine::assets_test
