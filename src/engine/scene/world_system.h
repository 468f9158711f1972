#pragma once

namespace engine {

class Object;

// An engine service that takes part in the frame (physics, animation, tweens, input, audio...).
// Systems are created on first use and called in the frame's phases by ascending Order().
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual int Order() const { return 0; }
  virtual void BeginFrame() {}      // input sampling, platform events
  virtual void FixedStep() {}       // after FixedUpdate, before fixed-update routines
  virtual void AfterRoutines() {}   // after the frame's routines: animation, particles, tweens
  virtual void AfterLateUpdate() {} // before end-of-frame routines
  virtual void EndFrame() {}        // after deferred destroys
  virtual void Render() {}          // window mode only
  virtual void Shutdown() {}        // before the world destroys its objects
};

}  // namespace engine
