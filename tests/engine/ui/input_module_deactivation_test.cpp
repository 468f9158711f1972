/*
 * Presses two recording widgets through a fake pointer source and checks what they hear when one
 * of them disables the event system from inside its own callback. Both widgets write into one
 * journal owned by the fixture, so a test can compare the order of events across them. Each case
 * runs press, release and a second press over several frames, then switches the system back on and
 * taps again to show that nothing stayed stuck.
 */
#include <string>
#include <vector>

#include "engine/ui/events/event_interfaces.h"
#include "engine/ui/events/standalone_input_module.h"
#include "ui_test_support.h"

namespace uitest {
namespace {

// Notes its pointer events; switches the event system off from the one named in `lockOn`.
class InputLocker : public Behaviour,
                    public IPointerDownHandler,
                    public IPointerUpHandler,
                    public IPointerClickHandler,
                    public IPointerEnterHandler,
                    public IPointerExitHandler {
  ENGINE_OBJECT(InputLocker, Behaviour)
  std::vector<std::string>* journal = nullptr;
  std::string lockOn;
  void Note(const std::string& what) {
    journal->push_back(name() + ":" + what);
    // The event is noted before the switch-off, because disabling the system sends the exit at
    // once, from inside this call. Swapping the two lines would put "exit" ahead of the event that
    // caused it.
    if (what == lockOn) EventSystem::current()->set_enabled(false);
  }
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
};

class InputModuleDeactivationTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    events = MakeEventSystem();
    Canvas* canvas = MakeCanvas();
    locker = Add("Locker", canvas, {0, 300});
    bystander = Add("Bystander", canvas, {0, -300});
  }
  InputLocker* Add(const std::string& name, Canvas* canvas, Vector2 pos) {
    auto* c = MakeImage(name, canvas, pos, {300, 100})->gameObject()->AddComponent<InputLocker>();
    c->journal = &journal;
    return c;
  }
  EventSystem* events = nullptr;
  InputLocker* locker = nullptr;
  InputLocker* bystander = nullptr;
  std::vector<std::string> journal;
};

// A handler that switches the event system off mid-frame ends its pointers once and drops the
// rest of that frame; the module works again once switched back on.
TEST_F(InputModuleDeactivationTest, SwitchingOffFromAHandlerEndsTheFrameCleanly) {
  struct Case {
    const char* lockOn;
    std::vector<std::string> lockerEvents;
  };
  // With "down" the lock falls in the first frame, so the later release yields neither up nor
  // click. With "click" it falls in the second frame, after up.
  const Case cases[] = {
      {"down", {"Locker:enter", "Locker:down", "Locker:exit"}},
      {"click", {"Locker:enter", "Locker:down", "Locker:up", "Locker:click", "Locker:exit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lockOn);
    journal.clear();
    locker->lockOn = c.lockOn;
    pointers->Press(0, CenterOf(locker));
    Step();
    pointers->Release(0);
    pointers->Press(1, CenterOf(bystander));  // same frame as the release: dropped with it
    Step();
    pointers->Release(1);
    Step();
    EXPECT_EQ(journal, c.lockerEvents);
    EXPECT_FALSE(events->enabled());

    // The lock is lifted before re-enabling, and the tap uses pointer 2, an id that neither touch
    // above has used.
    locker->lockOn.clear();
    events->set_enabled(true);
    journal.clear();
    Tap(CenterOf(bystander), 2);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Bystander:enter", "Bystander:down", "Bystander:up",
                                        "Bystander:click", "Bystander:exit"}));
  }
}

}  // namespace
}  // namespace uitest
