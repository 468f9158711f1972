#pragma once
#include <map>
#include <string>

#include "engine/ui/events/pointer_source.h"

namespace engine {

// Pointers driven by calls, for tests and headless scripts: what is called between two
// frames is what the next frame reads.
class ScriptedPointerSource : public IPointerSource {
 public:
  void Press(int pointerId, Vector2 position);
  void MoveTo(int pointerId, Vector2 position);
  void Release(int pointerId);
  void Release(int pointerId, Vector2 position);
  bool IsDown(int pointerId) const;

  void MouseMove(Vector2 position);
  void MouseDown(int button = 0);
  void MouseUp(int button = 0);
  void Scroll(Vector2 delta);
  void Type(const std::string& text) { typed_ += text; }

  PointerFrame ReadFrame() override;

 private:
  struct Touch {
    Vector2 position;
    bool down = false, pressed = false, released = false;
  };
  std::map<int, Touch> touches_;
  MouseSample mouse_;
  std::string typed_;
};

}  // namespace engine
