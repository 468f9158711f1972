/*
 * Reads a JSON input script into a time-ordered list of input events. Parse checks the document's
 * shape, then hands each event object to Read, which uses the small field readers and appends
 * entries. Those helpers report a bad field by throwing ParseError; Parse catches it, adds the
 * event's index and returns null, so a script with one bad event yields no entries at all.
 */
#include "engine/input/input_script.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/app/file_io.h"

namespace engine {
namespace {
using nlohmann::json;

// Carries only what is wrong with one event. It is thrown and caught within this file, so callers
// of Parse see the error string instead.
struct ParseError {
  std::string text;
};

double Number(const json& e, const char* field) {
  auto it = e.find(field);
  if (it == e.end() || !it->is_number())
    throw ParseError{std::string("needs a number '") + field + "'"};
  return it->get<double>();
}

// Only a missing field counts as absent. One that is present with the wrong type, null included,
// is an error, so a mistyped value never turns silently into the default.
std::optional<double> OptionalNumber(const json& e, const char* field) {
  auto it = e.find(field);
  if (it == e.end()) return std::nullopt;
  if (!it->is_number()) throw ParseError{std::string("'") + field + "' must be a number"};
  return it->get<double>();
}

bool Bool(const json& e, const char* field) {
  auto it = e.find(field);
  if (it == e.end() || !it->is_boolean())
    throw ParseError{std::string("needs a true/false '") + field + "'"};
  return it->get<bool>();
}

std::string String(const json& e, const char* field) {
  auto it = e.find(field);
  if (it == e.end() || !it->is_string())
    throw ParseError{std::string("needs a text '") + field + "'"};
  return it->get<std::string>();
}

int Finger(const json& e) {
  double f = OptionalNumber(e, "finger").value_or(0);
  // The range is tested before the cast because converting a double too large for int is
  // undefined. A fraction fails the last test: 2.5 casts to 2, which differs.
  if (f < 0 || f > 63 || f != static_cast<int>(f))
    throw ParseError{"'finger' must be a whole number from 0 to 63"};
  return static_cast<int>(f);
}

Vector2 Position(const json& e) {
  return Vector2(static_cast<float>(Number(e, "x")), static_cast<float>(Number(e, "y")));
}

// Names are matched in lower case only, and there is no name for Stationary, so a script cannot
// ask for it.
std::optional<TouchPhase> PhaseOf(const std::string& name) {
  if (name == "began") return TouchPhase::Began;
  if (name == "moved") return TouchPhase::Moved;
  if (name == "ended") return TouchPhase::Ended;
  if (name == "canceled" || name == "cancelled") return TouchPhase::Canceled;
  return std::nullopt;
}

// One script event becomes one or two input events.
void Read(const json& e, double time, std::vector<InputScript::Entry>& out) {
  std::string type = String(e, "type");
  auto add = [&](const InputEvent& ev) { out.push_back({time, ev}); };
  if (type == "touch") {
    std::string phaseName = String(e, "phase");
    auto phase = PhaseOf(phaseName);
    if (!phase) throw ParseError{"unknown touch phase '" + phaseName + "'"};
    int finger = Finger(e);
    bool ends = *phase == TouchPhase::Ended || *phase == TouchPhase::Canceled;
    // The position may be left out only as a whole. With just one of x and y the event goes to the
    // other branch, where Position throws for the missing one.
    if (ends && !e.contains("x") && !e.contains("y"))
      add(InputEvent::TouchEnd(*phase, finger));
    else
      add(InputEvent::TouchAt(*phase, finger, Position(e)));
  } else if (type == "tap") {
    int finger = Finger(e);
    // Both entries get the same time. The stable sort in Parse keeps the begin first, and
    // InputSystem moves the end to the next frame.
    add(InputEvent::TouchAt(TouchPhase::Began, finger, Position(e)));
    add(InputEvent::TouchEnd(TouchPhase::Ended, finger));
  } else if (type == "key") {
    std::string name = String(e, "key");
    auto key = KeyCodeFromName(name);
    if (!key || *key == KeyCode::None) throw ParseError{"unknown key '" + name + "'"};
    add(InputEvent::KeyChange(*key, Bool(e, "down")));
  } else if (type == "mouse") {
    bool moves = e.contains("x") || e.contains("y");
    // The move is added before the button change, so a click that carries a position lands there.
    if (moves) add(InputEvent::MouseTo(Position(e)));
    // Either field asks for a button change, but "down" is required: "down" alone means button 0,
    // while "button" alone is an error.
    if (e.contains("button") || e.contains("down")) {
      double b = OptionalNumber(e, "button").value_or(0);
      if (b != 0 && b != 1 && b != 2) throw ParseError{"'button' must be 0, 1 or 2"};
      add(InputEvent::Button(static_cast<int>(b), Bool(e, "down")));
    } else if (!moves) {
      throw ParseError{"a mouse event needs x and y, or a button change"};
    }
  } else if (type == "scroll") {
    add(InputEvent::ScrollBy(Vector2(static_cast<float>(OptionalNumber(e, "x").value_or(0)),
                                     static_cast<float>(OptionalNumber(e, "y").value_or(0)))));
  } else {
    throw ParseError{"unknown type '" + type + "'"};
  }
}
}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
  // The last argument turns parse exceptions off; bad text gives a discarded value, tested next.
  json doc = json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) {
    error = "the input script is not valid JSON";
    return std::nullopt;
  }
  if (!doc.is_object() || !doc.contains("events") || !doc["events"].is_array()) {
    error = "the input script needs an \"events\" list";
    return std::nullopt;
  }
  InputScript script;
  const json& events = doc["events"];
  for (size_t i = 0; i < events.size(); ++i) {
    const json& e = events[i];
    try {
      if (!e.is_object()) throw ParseError{"is not an object"};
      double time = Number(e, "time");
      if (!(time >= 0)) throw ParseError{"'time' must not be negative"};
      Read(e, time, script.entries_);
    } catch (const ParseError& p) {
      error = "input script event " + std::to_string(i) + ": " + p.text;
      return std::nullopt;
    }
  }
  // Stability matters: a tap, or a mouse move with a button, relies on its two equal-time entries
  // staying in order. Events at 2.0, 1.0 and 1.0 play as the second, the third, then the first.
  std::stable_sort(script.entries_.begin(), script.entries_.end(),
                   [](const Entry& a, const Entry& b) { return a.time < b.time; });
  return script;
}

std::optional<InputScript> InputScript::LoadFile(const std::string& path, std::string& error) {
  auto text = ReadWholeFile(path, &error);
  if (!text) return std::nullopt;
  auto script = Parse(*text, error);
  if (!script) error = path + ": " + error;
  return script;
}

}  // namespace engine
