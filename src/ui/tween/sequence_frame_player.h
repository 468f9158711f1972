/*
 * Steps through a sprite list on a timer and runs callbacks tied to frame numbers. Resume switches
 * the display on and starts the clock, Update waits out the frame interval, and Play shows a frame
 * and fires its callbacks. `curFrame` holds the next frame for Update to show, so stopping and
 * resuming continues from the same place.
 */
#pragma once
#include <functional>
#include <map>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/delegate.h"
#include "engine/core/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/behaviour.h"
#include "engine/time/time.h"

// Frame-by-frame sprite playback shared by the UI image and the sprite renderer players; the
// display type says how a sprite is shown and how the display is switched.
template <class Display>
class SequenceFramePlayer : public engine::Behaviour {
 public:
  using delegateMovieEvent = engine::Delegate<void()>;

  void Fields(engine::FieldVisitor& v) override {
    engine::Behaviour::Fields(v);
    v("lSprites", lSprites);
    v("fSep", fSep);
    v("PlayOnce", PlayOnce);
  }
  void Awake() override { shower = this->gameObject()->template GetComponent<Display>(); }
  void Update() override {
    if (!isPlay) return;
    fDelta += engine::Time::deltaTime();
    // The interval must be exceeded, not just reached, and the excess is dropped below. With fSep
    // 0.05 and updates of 0.02 s, a frame changes on the third update, at 0.06 s. One update
    // advances at most one frame, however long it took.
    if (fDelta <= fSep) return;
    fDelta = 0;
    if (PlayOnce && curFrame >= FrameCount()) {
      isPlay = false;
      if (Display* d = shower.get()) {
        d->set_enabled(false);
        Show(*d, nullptr);
      }
    }
    Play(curFrame);
    // Play has stored the index it really showed, so the wrap carries over: with 3 sprites, index
    // 3 shows frame 0 and the next one is 1.
    curFrame += 1;
  }

  // Shows frame `iFrame` (wrapping to 0 past the end) and runs its callbacks.
  void Play(int iFrame) {
    if (lSprites.empty()) return;  // nothing to show
    if (iFrame >= FrameCount() || iFrame < 0) iFrame = 0;
    if (Display* d = shower.get()) Show(*d, lSprites[static_cast<std::size_t>(iFrame)].get());
    curFrame = iFrame;
    auto found = dMovieEvents.find(iFrame);
    if (found == dMovieEvents.end()) return;
    // Iterates over a copy, because a callback may register or unregister events and so change the
    // stored list.
    std::vector<delegateMovieEvent> callbacks = found->second;
    for (const delegateMovieEvent& cb : callbacks)
      if (cb) cb();
  }
  void Stop() { isPlay = false; }
  int FrameCount() const { return static_cast<int>(lSprites.size()); }
  // Callbacks of one frame run in the order they were added. A frame number outside the sprite
  // list never matches, since Play looks up the wrapped index.
  void RegistMovieEvent(int frame, delegateMovieEvent delEvent) { dMovieEvents[frame].push_back(std::move(delEvent)); }
  // Removes only the first equal callback, so one registered twice needs two calls.
  void UnregistMovieEvent(int frame, const delegateMovieEvent& delEvent) {
    auto found = dMovieEvents.find(frame);
    if (found == dMovieEvents.end()) return;
    auto& list = found->second;
    for (auto it = list.begin(); it != list.end(); ++it)
      if (*it == delEvent) {
        list.erase(it);
        return;
      }
  }

  std::vector<engine::Ref<engine::Sprite>> lSprites;
  float fSep = 0.05f;
  engine::Ref<Display> shower;
  float fDelta = 0;
  int curFrame = 0;
  bool isPlay = false;
  bool PlayOnce = false;
  std::map<int, std::vector<delegateMovieEvent>> dMovieEvents;

 protected:
  // Leaves `curFrame` and `fDelta` as they are; the next sprite appears only once the interval has
  // passed.
  void Resume() {
    if (Display* d = shower.get()) d->set_enabled(true);
    isPlay = true;
  }
  virtual void Show(Display& display, engine::Sprite* sprite) = 0;
};
