/*
 * Follows touches, mouse moves and wheel input from a fake pointer source to the handlers that
 * should receive them. The fixture sets up an event system and one button that counts its clicks;
 * tests add recording behaviours where they need the exact order of events. Input is queued on the
 * pointer source and takes effect when a frame is stepped, so calls made between two steps land in
 * the same frame. The cases cover clicks, drags, hover, several touches, bubbling to parents and
 * locking input.
 */
#include <string>
#include <vector>

#include "engine/ui/events/execute_events.h"
#include "engine/ui/events/standalone_input_module.h"
#include "engine/ui/widgets/button.h"
#include "ui_test_support.h"

namespace uitest {
namespace {

// Writes every pointer event it gets into a shared journal.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IScrollHandler {
  ENGINE_OBJECT(Recorder, Behaviour)
  std::vector<std::string>* journal = nullptr;
  void Note(const char* what) {
    // Without a journal the recorder still handles its events, and so still catches them, but
    // writes nothing.
    if (journal) journal->push_back(name() + ":" + what);
  }
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
  void OnBeginDrag(PointerEventData&) override { Note("begindrag"); }
  void OnDrag(PointerEventData&) override { Note("drag"); }
  void OnEndDrag(PointerEventData&) override { Note("enddrag"); }
  void OnScroll(PointerEventData&) override { Note("scroll"); }
};

// Forwards its click to the first click handler below it.
struct ClickThrough : Behaviour, IPointerClickHandler {
  ENGINE_OBJECT(ClickThrough, Behaviour)
  void OnPointerClick(PointerEventData& e) override {
    std::vector<RaycastResult> hits;
    e.eventSystem->RaycastAll(e, hits);
    // Entry 0 is the topmost hit, taken to be this object, so the search starts beneath it. The
    // second check on gameObject() is still needed: a later hit may resolve to this same handler,
    // and forwarding to it would recurse.
    for (size_t i = 1; i < hits.size(); ++i) {
      GameObject* below = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hits[i].gameObject.get());
      if (below && below != gameObject()) {
        ExecuteEvents::Execute<IPointerClickHandler>(below, e, &IPointerClickHandler::OnPointerClick);
        // Stopping here gives the click to one handler only, however many lie beneath.
        return;
      }
    }
  }
};

// Keeps only the click count of the latest click, so a test reads it straight after a tap.
struct ClickCounter : Behaviour, IPointerClickHandler {
  ENGINE_OBJECT(ClickCounter, Behaviour)
  int last = 0;
  void OnPointerClick(PointerEventData& e) override { last = e.clickCount; }
};

class UIPointerRoutingTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    MakeEventSystem();
    canvas = MakeCanvas();
    button = MakeImage("Button", canvas, {0, 0}, {300, 100})->gameObject()->AddComponent<Button>();
    button->onClick().AddListener([this] { ++clicks; });
  }
  Canvas* canvas = nullptr;
  Button* button = nullptr;
  int clicks = 0;
  std::vector<std::string> journal;
};

TEST_F(UIPointerRoutingTest, TapClicksOnce) {
  Tap(CenterOf(button));
  EXPECT_EQ(clicks, 1);
  // Idle frames after the tap must not deliver the click again.
  Step(5);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UIPointerRoutingTest, ReleasingOutsideCancelsTheClick) {
  struct Case {
    const char* name;
    Vector2 release;
    int expectedClicks;
  };
  // The button is 300 by 100, so 120 sideways stays within its half-width of 150, while 200
  // upwards is well past its half-height of 50.
  Vector2 c = CenterOf(button);
  for (const Case& k : {Case{"small wobble", c + Vector2(6, 0), 1},
                        Case{"release outside", c + Vector2(0, 200), 0},
                        // Nothing here handles drags, so moving far inside is still a click.
                        Case{"long move inside", c + Vector2(120, 0), 1}}) {
    // The cases share one button and one counter, so the count starts afresh for each.
    clicks = 0;
    pointers->Press(0, c);
    Step();
    pointers->MoveTo(0, k.release);
    Step();
    pointers->Release(0);
    Step();
    EXPECT_EQ(clicks, k.expectedClicks) << k.name;
  }
}

TEST_F(UIPointerRoutingTest, DragPastThresholdGoesToTheDragHandlerAbove) {
  // The button sits on a panel that handles drags (like a scroll view).
  RectTransform* panel = MakeRect("Panel", canvas, {0, 0}, {600, 600});
  auto* rec = panel->gameObject()->AddComponent<Recorder>();
  rec->journal = &journal;
  button->transform()->SetParent(panel, false);
  // Taken after the button has moved under the panel, so the press lands where it is now.
  Vector2 c = CenterOf(button);
  pointers->Press(0, c);
  Step();
  // The panel's recorder handles presses too, yet gets no "down": the button is nearer to the hit
  // and takes it. Enter, in contrast, reaches ancestors as well.
  EXPECT_EQ(journal, std::vector<std::string>{"Panel:enter"}) << "a touch enters on press";
  journal.clear();
  pointers->MoveTo(0, c + Vector2(5, 0));
  Step();
  EXPECT_TRUE(journal.empty()) << "under the 10 px threshold nothing drags";
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Pressed);
  pointers->MoveTo(0, c + Vector2(40, 0));
  Step();
  // Has to stop the test on failure, because the check after the release steps back two entries
  // from the end of the journal.
  ASSERT_EQ(journal, (std::vector<std::string>{"Panel:begindrag", "Panel:drag"}));
  PointerEventData* data = EventSystem::current()->currentInputModule()->GetPointerData(0);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->pointerDrag.get(), panel->gameObject());
  EXPECT_TRUE(data->dragging);
  EXPECT_FALSE(button->isPointerDown()) << "the press was handed over to the drag";
  pointers->Release(0);
  Step();
  // Only the last two entries count, so extra drag events before the end of the drag would not
  // matter.
  EXPECT_EQ(std::vector<std::string>(journal.end() - 2, journal.end()),
            (std::vector<std::string>{"Panel:enddrag", "Panel:exit"}));
  EXPECT_EQ(clicks, 0);
}

TEST_F(UIPointerRoutingTest, MouseHoverEntersAndExitsAlongTheHierarchy) {
  RectTransform* outer = MakeRect("Outer", canvas, {0, 400}, {400, 400});
  // The outer rect has no graphic of its own; this child gives the pointer something to hit, and
  // the hover then reaches Outer as its ancestor.
  MakeImage("OuterBg", outer, {0, 0}, {400, 400});
  RectTransform* inner = MakeRect("Inner", outer, {0, 0}, {100, 100});
  inner->gameObject()->AddComponent<Image>();
  for (RectTransform* r : {outer, inner}) r->gameObject()->AddComponent<Recorder>()->journal = &journal;

  // An offset of 150 lies outside Inner, which reaches 50 from the centre, but within Outer, which
  // reaches 200.
  pointers->MouseMove(CenterOf(outer) + Vector2(150, 0));
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"Outer:enter"}));
  journal.clear();
  pointers->MouseMove(CenterOf(inner));
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"Inner:enter"})) << "the parent stays entered";
  journal.clear();
  pointers->MouseMove(Vector2(5, 5));
  Step();
  // Leaving both at once exits the child before its parent.
  EXPECT_EQ(journal, (std::vector<std::string>{"Inner:exit", "Outer:exit"}));
  EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject() == false);
  pointers->MouseMove(CenterOf(button));
  Step();
  EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Highlighted);
}

TEST_F(UIPointerRoutingTest, MouseClickAndWheel) {
  // The recorder shares the button's object, so one click reaches both components: the counter
  // rises and the journal gets its entry.
  button->gameObject()->AddComponent<Recorder>()->journal = &journal;
  pointers->MouseMove(CenterOf(button));
  pointers->MouseDown(0);
  Step();
  pointers->MouseUp(0);
  // Release and wheel fall in the same frame, and the click must come before the scroll. No exit
  // follows, as the mouse still hovers after its button is released.
  pointers->Scroll(Vector2(0, 1));
  Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"Button:enter", "Button:down", "Button:up", "Button:click",
                                               "Button:scroll"}));
}

TEST_F(UIPointerRoutingTest, TouchExitsOnReleaseAndTouchesAreIndependent) {
  EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(0));
  pointers->Press(0, CenterOf(button));
  // The second touch lands on empty screen, so a mix-up between the two ids would show in the
  // checks below.
  pointers->Press(1, Vector2(10, 10));
  Step();
  EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(0));
  EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(1));
  pointers->Release(0);
  pointers->Release(1);
  Step();
  EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(0));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UIPointerRoutingTest, SwitchingTheEventSystemOffLocksInput) {
  // Kept in a local because current() turns null while the system is off, leaving no other way
  // here to switch it back on.
  EventSystem* es = EventSystem::current();
  pointers->Press(0, CenterOf(button));
  Step();
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Pressed);
  es->set_enabled(false);
  // Checked without a step in between: the button must be let go inside set_enabled itself, not in
  // the next frame.
  EXPECT_FALSE(button->isPointerDown()) << "switching off releases what was held";
  // The finger lifts while input is locked, so this release must not turn into a click, neither
  // now nor after the system is back on.
  pointers->Release(0);
  Step();
  Tap(CenterOf(button));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(EventSystem::current(), nullptr);
  es->set_enabled(true);
  Tap(CenterOf(button));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UIPointerRoutingTest, EventsBubbleToTheNearestHandlerAndCanPassThrough) {
  // Placed well below the button so that the two do not overlap. The holder has no graphic, so the
  // tap hits the icon and its events climb to the recorder.
  RectTransform* holder = MakeRect("Holder", canvas, {0, -500}, {300, 300});
  holder->gameObject()->AddComponent<Recorder>()->journal = &journal;
  Image* icon = MakeImage("Icon", holder, {0, 0}, {50, 50});
  Tap(CenterOf(icon));
  EXPECT_EQ(journal, (std::vector<std::string>{"Holder:enter", "Holder:down", "Holder:up", "Holder:click",
                                               "Holder:exit"}));

  // Click-through: a blocker above the button forwards its click to what lies below.
  Image* blocker = MakeImage("Blocker", canvas, {0, 0}, {300, 100});
  blocker->gameObject()->AddComponent<ClickThrough>();
  Tap(CenterOf(button));
  // One click in total: the tap on the icon never reached the button, and the blocker forwarded
  // its tap once.
  EXPECT_EQ(clicks, 1);
}

TEST_F(UIPointerRoutingTest, ClickCountGrowsForQuickRepeats) {
  auto* counter = button->gameObject()->AddComponent<ClickCounter>();
  Tap(CenterOf(button));
  Tap(CenterOf(button));
  EXPECT_EQ(counter->last, 2);
  // The pause outlasts the time allowed between repeats, so the next tap starts again at 1.
  RunFor(0.5);
  Tap(CenterOf(button));
  EXPECT_EQ(counter->last, 1);
}

}  // namespace
}  // namespace uitest
