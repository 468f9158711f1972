/*
 * Checks how records expose their members to a visitor. A Fields method hands over each member as
 * a name and a FieldRef, whose variant holds either a pointer into the record or an accessor for
 * enums, handles, lists, maps and nested records. Dumper reads that variant into one line of text,
 * while Writer changes the record through it, and both recurse into containers. The remaining
 * tests cover base class fields reached by virtual dispatch and the enum name table that enum
 * fields rely on.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/fields.h"
#include "engine/math/vector3.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

enum class Lane { Left, Middle, Right };
// Enum fields travel as plain integers, so these numbers must match the enumerators. A wrong one
// would make a dump print the wrong name.
ENGINE_ENUM_NAMES(Lane, {"Left", 0}, {"Middle", 1}, {"Right", 2});

struct Beat {
  int at = 0;
  float length = 1;
  void Fields(FieldVisitor& v) {
    v("at", at);
    v("length", length);
  }
};

// The default values and the order of the calls in Fields both appear in the dump test's expected
// string, so changing either means changing that string.
struct Track {
  std::string title = "Song";
  Lane lane = Lane::Middle;
  std::vector<int> marks{1, 2};
  std::vector<Beat> beats{{1, 0.5f}, {2, 0.25f}};
  std::map<std::string, int> scores{{"a", 1}, {"b", 2}};
  Beat first;
  Ref<GameObject> owner;
  Ref<Transform> anchor;
  bool loop = true;
  double bpm = 120;
  Vector3 offset{1, 2, 3};
  void Fields(FieldVisitor& v) {
    v("title", title);
    v("lane", lane);
    v("marks", marks);
    v("beats", beats);
    v("scores", scores);
    v("first", first);
    v("owner", owner);
    v("anchor", anchor);
    v("loop", loop);
    v("bpm", bpm);
    v("offset", offset);
  }
};

// Writes "name=value" for every field, descending into lists, maps and records.
class Dumper : public FieldVisitor {
 public:
  std::string text;
  void Visit(std::string_view name, FieldRef field) override {
    // Puts a space before each field but the first, giving "at=1 length=0.5".
    if (!text.empty() && text.back() != '{' && text.back() != '[') text += ' ';
    text += std::string(name) + "=" + Value(field);
  }

 private:
  std::string Value(const FieldRef& f) {
    std::ostringstream out;
    std::visit(
        [&](auto&& v) {
          using T = std::decay_t<decltype(v)>;
          // The branch is chosen at compile time from the variant's alternative. The decay above
          // strips const and reference, without which none of these comparisons would match. A
          // bool gets words because a stream would print 1 or 0.
          if constexpr (std::is_same_v<T, bool*>) out << (*v ? "true" : "false");
          else if constexpr (std::is_same_v<T, int*> || std::is_same_v<T, float*> ||
                             std::is_same_v<T, double*>)
            out << *v;
          else if constexpr (std::is_same_v<T, std::string*>) out << '"' << *v << '"';
          else if constexpr (std::is_same_v<T, Vector3*>) out << "(" << v->x << "," << v->y << "," << v->z << ")";
          else if constexpr (std::is_same_v<T, EnumField>) out << EnumNameOf(v.names, v.get());
          else if constexpr (std::is_same_v<T, ObjectField>) {
            Object* o = v.get();
            // The type name comes from the field and not from the object, so an empty handle still
            // shows its declared type, as in "Transform:null".
            out << v.type->name << ":" << (o ? o->name() : "null");
          } else if constexpr (std::is_same_v<T, ListField>) {
            out << "[";
            for (size_t i = 0; i < v.size(); ++i) out << (i ? "," : "") << Value(v.at(i));
            out << "]";
          } else if constexpr (std::is_same_v<T, MapField>) {
            out << "{";
            bool firstKey = true;
            for (auto& k : v.keys()) {
              out << (firstKey ? "" : ",") << k << ":" << Value(v.at(k));
              firstKey = false;
            }
            out << "}";
          } else if constexpr (std::is_same_v<T, RecordField>) {
            // A fresh Dumper starts with empty text, so the separator logic begins anew inside the
            // braces.
            Dumper inner;
            v.fields(inner);
            out << "{" << inner.text << "}";
          } else {
            // A kind without its own branch shows up as a question mark in the compared text.
            out << "?";
          }
        },
        f.value);
    return out.str();
  }
};

// Changes every field through its FieldRef, which must point into the record itself.
class Writer : public FieldVisitor {
 public:
  // The object is borrowed. It is offered to each handle field the walk meets, whatever type that
  // field declares.
  explicit Writer(Object* target) : target_(target) {}
  void Visit(std::string_view, FieldRef field) override { Write(field); }

 private:
  void Write(const FieldRef& f) {
    std::visit(
        [&](auto&& v) {
          using T = std::decay_t<decltype(v)>;
          // Kinds without a branch here, such as float, double and Vector3, keep their values.
          if constexpr (std::is_same_v<T, int*>) *v += 10;
          else if constexpr (std::is_same_v<T, std::string*>) *v += "!";
          else if constexpr (std::is_same_v<T, bool*>) *v = !*v;
          else if constexpr (std::is_same_v<T, EnumField>) v.set(2);
          else if constexpr (std::is_same_v<T, ObjectField>) v.set(target_);
          else if constexpr (std::is_same_v<T, ListField>) {
            // The list must grow before the last index is taken. For marks {1, 2} the new element
            // starts at 0 and the recursive write makes it 10.
            v.resize(v.size() + 1);
            Write(v.at(v.size() - 1));
          } else if constexpr (std::is_same_v<T, MapField>) {
            // Asking for an absent key creates its entry, so "new" starts at 0 and ends at 10.
            Write(v.at("new"));
          } else if constexpr (std::is_same_v<T, RecordField>) {
            // Passing this same visitor on applies the same changes to the nested members, so
            // first.at goes from 0 to 10.
            v.fields(*this);
          }
        },
        f.value);
  }
  Object* target_;
};

class FieldVisitorTest : public testing_support::EngineTest {};

TEST_F(FieldVisitorTest, VisitorWalksNestedRecordsListsMapsEnumsAndHandles) {
  Track track;
  GameObject* stage = GameObject::New("Stage");
  track.owner = stage;
  Dumper dump;
  track.Fields(dump);
  EXPECT_EQ(dump.text,
            "title=\"Song\" lane=Middle marks=[1,2] beats=[{at=1 length=0.5},{at=2 length=0.25}] "
            "scores={a:1,b:2} first={at=0 length=1} owner=GameObject:Stage anchor=Transform:null "
            "loop=true bpm=120 offset=(1,2,3)");

  // The track itself is untouched; only the object behind its owner handle goes away.
  Object::DestroyImmediate(stage);
  Dumper afterDestroy;
  track.Fields(afterDestroy);
  EXPECT_NE(afterDestroy.text.find("owner=GameObject:null"), std::string::npos)
      << "a handle field reads null once its object is gone";
}

TEST_F(FieldVisitorTest, FieldRefsWriteIntoTheRecord) {
  Track track;
  GameObject* stage = GameObject::New("Stage");
  Writer writer(stage);
  track.Fields(writer);

  EXPECT_EQ(track.title, "Song!");
  EXPECT_EQ(track.lane, Lane::Right);
  EXPECT_EQ(track.marks, (std::vector<int>{1, 2, 10}));
  ASSERT_EQ(track.beats.size(), 3u);
  // The third beat was added by the writer: its at began at the default 0 and then gained 10.
  EXPECT_EQ(track.beats[2].at, 10);
  EXPECT_EQ(track.scores.at("new"), 10);
  EXPECT_EQ(track.first.at, 10);
  EXPECT_EQ(track.owner.get(), stage);
  // The writer offered the same game object to this field, but its type does not fit, so the
  // handle stays empty.
  EXPECT_EQ(track.anchor.get(), nullptr) << "a game object is not a Transform";
  EXPECT_FALSE(track.loop);
}

class Mover : public Behaviour {
  ENGINE_OBJECT(Mover, Behaviour)
  float speed = 2.5f;
  void Fields(FieldVisitor& v) override {
    // The base class lists its own fields first, which puts enabled ahead of speed. Without this
    // call enabled would vanish from the walk.
    Super::Fields(v);
    v("speed", speed);
  }
};

TEST_F(FieldVisitorTest, ComponentsListTheirBaseFieldsThroughTheVirtualWalk) {
  Mover* m = GameObject::New("M")->AddComponent<Mover>();
  // Going through the base type proves that the derived Fields is found by virtual dispatch.
  Object& asObject = *m;
  Dumper dump;
  asObject.Fields(dump);
  EXPECT_EQ(dump.text, "enabled=true speed=2.5");
}

TEST(EnumNamesTest, LooksUpNamesAndValues) {
  auto names = EnumNames<Lane>();
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(EnumValueOf(names, "Right", false), 2);
  // The last argument says whether case may differ. A miss gives nullopt, since 0 would be
  // mistaken for Left.
  EXPECT_EQ(EnumValueOf(names, "right", false), std::nullopt);
  EXPECT_EQ(EnumValueOf(names, "right", true), 2);
  EXPECT_EQ(EnumNameOf(names, 1), "Middle");
  EXPECT_EQ(EnumNameOf(names, 9), "9") << "an unnamed value prints as its number";
}

}  // namespace
}  // namespace engine
