/*
 * Gives asset loading a component and settings objects to fill in and call. Fields passes
 * persistent members to a visitor under string keys, and RegisterMethods puts the callable methods
 * in a table by name. Calls leave their trace in plain members that no visitor sees, so a test can
 * read afterwards what ran and with which argument. Awake copies label and peer, which shows
 * whether loading had set them by then.
 */
#pragma once
// Component and settings types the asset tests and the committed test content use.
#include <map>
#include <string>
#include <vector>

#include "engine/assets/settings_asset.h"
#include "engine/assets/sprite.h"
#include "engine/assets/text_asset.h"
#include "engine/core/event_list.h"
#include "engine/core/fields.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/gradient.h"
#include "engine/math/quaternion.h"
#include "engine/math/rect.h"
#include "engine/math/vector4.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace engine::assets_test {

// The gap makes position and value differ: Angry is the second name but holds 5, so mixing up
// index and value shows in a test.
enum class Mood { Calm = 0, Angry = 5 };
// Repeats the enum's numbers by hand; the two lists must change together.
ENGINE_ENUM_NAMES(Mood, {"Calm", 0}, {"Angry", 5});

// A plain value type with a non-virtual Fields, held both directly and in a vector by AssetsProbe,
// so nested visiting is covered both ways.
struct Reward {
  std::string id;
  int amount = 0;
  void Fields(FieldVisitor& v) {
    v("id", id);
    v("amount", amount);
  }
};

// One field of every kind, methods callable by name, and a record of what Awake saw.
class AssetsProbe : public Behaviour {
  ENGINE_OBJECT(AssetsProbe, Behaviour)

  void Fields(FieldVisitor& v) override {
    // Without this call the fields that Behaviour visits itself would be skipped.
    Behaviour::Fields(v);
    v("flag", flag);
    v("count", count);
    v("big", big);
    v("mask", mask);
    v("speed", speed);
    v("precise", precise);
    v("label", label);
    v("v2", v2);
    v("v3", v3);
    v("v4", v4);
    v("color", color);
    v("rotation", rotation);
    v("area", area);
    v("curve", curve);
    v("gradient", gradient);
    v("mood", mood);
    v("numbers", numbers);
    v("weights", weights);
    v("reward", reward);
    v("rewards", rewards);
    v("other", other);
    // Refers to the component's own type, so two probes can point at each other.
    v("peer", peer);
    v("anchor", anchor);
    v("notes", notes);
    v("icon", icon);
    v("onFire", onFire);
    v("onScore", onScore);
  }

  static void RegisterMethods(MethodTable& t) {
    t.Add("Ping", &AssetsProbe::Ping);
    t.Add("SetInt", &AssetsProbe::SetInt);
    t.Add("SetFloat", &AssetsProbe::SetFloat);
    t.Add("SetString", &AssetsProbe::SetString);
    t.Add("SetBool", &AssetsProbe::SetBool);
    t.Add("SetVector", &AssetsProbe::SetVector);
    t.Add("SetObject", &AssetsProbe::SetObject);
  }

  void Awake() override {
    // A counter and not a flag, so that a second Awake would show.
    ++awakeCount;
    labelAtAwake = label;
    peerAtAwake = peer.get();
  }

  void Ping() { calls.push_back("Ping"); }
  void SetInt(int v) { calls.push_back("SetInt:" + std::to_string(v)); }
  // std::to_string prints six decimals: 1.5 is recorded as "SetFloat:1.500000", and expected
  // strings must match that.
  void SetFloat(float v) { calls.push_back("SetFloat:" + std::to_string(v)); }
  void SetString(std::string v) { calls.push_back("SetString:" + v); }
  // The std::string is needed because two character pointers cannot be added.
  void SetBool(bool v) { calls.push_back(std::string("SetBool:") + (v ? "true" : "false")); }
  void SetVector(Vector2 v) { calls.push_back("SetVector:" + std::to_string(v.x) + "," + std::to_string(v.y)); }
  void SetObject(GameObject* go) {
    // The text doesn't say which object came; lastObject does, for the latest call only.
    calls.push_back("SetObject");
    lastObject = go;
  }

  bool flag = false;
  int count = 0;
  int64_t big = 0;
  uint32_t mask = 0;
  float speed = 0;
  double precise = 0;
  std::string label;
  Vector2 v2;
  Vector3 v3;
  Vector4 v4;
  Color color;
  Quaternion rotation;
  Rect area;
  AnimationCurve curve;
  Gradient gradient;
  Mood mood = Mood::Calm;
  std::vector<int> numbers;
  std::map<std::string, float> weights;
  Reward reward;
  std::vector<Reward> rewards;
  Ref<GameObject> other;
  Ref<AssetsProbe> peer;
  Ref<Transform> anchor;
  Ref<TextAsset> notes;
  Ref<Sprite> icon;
  EventList<> onFire;
  EventList<int> onScore;

  // From here on nothing is passed to Fields, so these hold run results and not content.
  int awakeCount = 0;
  std::string labelAtAwake;
  AssetsProbe* peerAtAwake = nullptr;
  std::vector<std::string> calls;
  GameObject* lastObject = nullptr;
};
ENGINE_REGISTER(AssetsProbe);

class AssetsTestSettings : public SettingsAsset {
  ENGINE_OBJECT(AssetsTestSettings, SettingsAsset)

  void Fields(FieldVisitor& v) override {
    SettingsAsset::Fields(v);
    v("gravity", gravity);
    v("levels", levels);
    v("notes", notes);
  }
  float gravity = 0;
  std::vector<std::string> levels;
  Ref<TextAsset> notes;
};
ENGINE_REGISTER(AssetsTestSettings);

// Adds no fields of its own, so only its type tells it from other settings.
class OtherTestSettings : public SettingsAsset {
  ENGINE_OBJECT(OtherTestSettings, SettingsAsset)
};
ENGINE_REGISTER(OtherTestSettings);

}  // namespace engine::assets_test
