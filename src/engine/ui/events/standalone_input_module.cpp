/*
 * Turns the pointer samples of a frame into enter, exit, press, click, drag, drop and scroll
 * events. Process handles the touches, then the mouse, then the selected object; each pointer
 * keeps a PointerEventData in pointers_ between frames, into which Raycast puts the top hit for
 * the press, move and drag steps to act on. A handler may switch the event system off in
 * mid-frame, which brings control back in through DeactivateModule. From then on deactivated_
 * stops further steps, while retired_ keeps the event data alive for the callers still using it.
 */
#include "engine/ui/events/standalone_input_module.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/time/time.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/events/execute_events.h"

namespace engine {

ENGINE_REGISTER(StandaloneInputModule);

namespace {
constexpr int kMouseLeft = -1;

GameObject* Parent(GameObject* go) {
  Transform* p = go ? go->transform()->parent() : nullptr;
  return p ? p->gameObject() : nullptr;
}

// The lowest object found on both parent chains, a and b included, or null when either is null or
// the trees are separate. A button and its own label give the button.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  for (GameObject* x = a; x; x = Parent(x))
    for (GameObject* y = b; y; y = Parent(y))
      if (x == y) return x;
  return nullptr;
}
}  // namespace

void StandaloneInputModule::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("clickInterval", clickInterval_);
}

EventSystem* StandaloneInputModule::eventSystem() const { return GetComponent<EventSystem>(); }

PointerEventData* StandaloneInputModule::GetPointerData(int id) const {
  auto it = pointers_.find(id);
  return it == pointers_.end() ? nullptr : it->second.get();
}

bool StandaloneInputModule::IsPointerOverGameObject(int id) const {
  PointerEventData* d = GetPointerData(id);
  return d && d->pointerEnter.get() != nullptr;
}

PointerEventData& StandaloneInputModule::GetOrCreate(int id, Vector2 position, bool& created) {
  auto& slot = pointers_[id];
  created = !slot;
  if (created) {
    slot = std::make_unique<PointerEventData>(eventSystem());
    slot->pointerId = id;
    slot->position = position;
    // A touch's data is erased on release, so its click history comes back from taps_; without it
    // a double tap would count as two single ones.
    if (auto it = taps_.find(id); it != taps_.end()) {
      slot->lastPress = it->second.lastPress;
      slot->clickTime = it->second.clickTime;
      slot->clickCount = it->second.clickCount;
    }
  }
  slot->eventSystem = eventSystem();
  slot->currentInputModule = this;
  return *slot;
}

void StandaloneInputModule::Raycast(PointerEventData& data) {
  std::vector<RaycastResult> hits;
  if (EventSystem* es = eventSystem()) es->RaycastAll(data, hits);
  data.pointerCurrentRaycast = hits.empty() ? RaycastResult() : hits.front();
}

void StandaloneInputModule::Process(const PointerFrame& frame) {
  struct EndOfFrame {
    StandaloneInputModule& module;
    ~EndOfFrame() {
      module.processing_ = false;
      module.releasing_ = nullptr;
      module.retired_.clear();
    }
  };
  processing_ = true;
  deactivated_ = false;
  // The guard's destructor frees the retired data only after ProcessFrame has returned, on early
  // returns too.
  EndOfFrame end{*this};
  ProcessFrame(frame);
}

void StandaloneInputModule::ProcessFrame(const PointerFrame& frame) {
  typed_ = frame.typedText;
  for (const TouchSample& t : frame.touches) {
    if (deactivated_) return;
    bool created;
    PointerEventData& data = GetOrCreate(t.pointerId, t.position, created);
    data.Reset();
    // Taken before the position is overwritten: (100, 50) to (104, 53) gives (4, 3). A new or
    // newly pressed touch has no earlier point to measure from.
    data.delta = created || t.pressed ? Vector2::zero() : t.position - data.position;
    data.position = t.position;
    data.button = PointerButton::Left;
    data.scrollDelta = Vector2::zero();
    Raycast(data);
    ProcessPress(data, t.pressed, t.released, true);
    if (t.released) {
      taps_[t.pointerId] = {data.lastPress, data.clickTime, data.clickCount};
      pointers_.erase(t.pointerId);
    }
    if (deactivated_) return;
    if (!t.released) {
      ProcessMove(data);
      ProcessDrag(data);
    }
  }
  if (frame.mouse.present && !deactivated_) ProcessMouse(frame.mouse);
  if (deactivated_) return;

  if (EventSystem* es = eventSystem())
    if (GameObject* selected = es->currentSelectedGameObject()) {
      BaseEventData data(es);
      data.currentInputModule = this;
      ExecuteEvents::Execute<IUpdateSelectedHandler>(selected, data,
                                                     &IUpdateSelectedHandler::OnUpdateSelected);
    }
}

void StandaloneInputModule::ProcessMouse(const MouseSample& m) {
  bool created;
  PointerEventData& left = GetOrCreate(kMouseLeft, m.position, created);
  left.Reset();
  left.delta = created ? Vector2::zero() : m.position - left.position;
  left.position = m.position;
  left.button = PointerButton::Left;
  left.scrollDelta = m.scrollDelta;
  Raycast(left);
  // Hover first, so a press lands on an entered object.
  ProcessMove(left);
  // One raycast serves the three buttons, with ids -1, -2 and -3. The right and middle data copy
  // pointerEnter but not hovered, so a later EndPointer sends the exit events once, from the left
  // pointer.
  for (int b = 0; b < 3; ++b) {
    if (deactivated_) return;
    PointerEventData* data = &left;
    if (b > 0) {
      bool c2;
      data = &GetOrCreate(kMouseLeft - b, m.position, c2);
      data->Reset();
      data->delta = left.delta;
      data->position = left.position;
      data->button = static_cast<PointerButton>(b);
      data->pointerCurrentRaycast = left.pointerCurrentRaycast;
      data->pointerEnter = left.pointerEnter;
    }
    ProcessPress(*data, m.pressed[b], m.released[b], false);
  }
  // Looked up afresh each turn, because a drag handler may deactivate the module and empty
  // pointers_.
  for (int b = 0; b < 3; ++b)
    if (PointerEventData* d = GetPointerData(kMouseLeft - b)) ProcessDrag(*d);
  if (deactivated_) return;
  if (left.IsScrolling()) {
    GameObject* over = left.pointerCurrentRaycast.gameObject.get();
    GameObject* handler = ExecuteEvents::GetEventHandler<IScrollHandler>(over);
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(handler, left, &IScrollHandler::OnScroll);
  }
}

void StandaloneInputModule::ProcessPress(PointerEventData& data, bool pressed, bool released,
                                         bool isTouch) {
  GameObject* over = data.pointerCurrentRaycast.gameObject.get();
  if (pressed) {
    data.eligibleForClick = true;
    data.delta = Vector2::zero();
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    // Comes before pointer down, so an object selected by its OnPointerDown is not deselected
    // again by this press.
    DeselectIfSelectionChanged(over, data);
    // A new touch has had no move step yet, so it enters here and the object hears enter before
    // down.
    if (isTouch && data.pointerEnter.get() != over) HandlePointerExitAndEnter(data, over);

    GameObject* newPressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, data, &IPointerDownHandler::OnPointerDown);
    GameObject* newClick = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    if (!newPressed) newPressed = newClick;
    float now = Time::unscaledTime();
    // Measured from the press before: with an interval of 0.3, presses on one object at 1.0, 1.2
    // and 1.6 count 1, 2 and 1.
    if (newPressed && newPressed == data.lastPress.get() && now - data.clickTime < clickInterval_)
      ++data.clickCount;
    else
      data.clickCount = 1;
    data.clickTime = now;
    data.lastPress = newPressed;
    data.pointerPress = newPressed;
    data.rawPointerPress = over;
    data.pointerClick = newClick;
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    // Sent ahead of any movement, so the handler can clear useDragThreshold, set to true above,
    // for this press only.
    if (GameObject* drag = data.pointerDrag.get())
      ExecuteEvents::Execute<IInitializePotentialDragHandler>(
          drag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
  }
  if (released) {
    if (GameObject* p = data.pointerPress.get())
      ExecuteEvents::Execute<IPointerUpHandler>(p, data, &IPointerUpHandler::OnPointerUp);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    GameObject* pending = data.pointerClick.get();
    // Compares click handlers, not the objects hit: pressing a button's label and releasing over
    // its icon is still a click. A drag begun in between has cleared eligibleForClick.
    if (pending && pending == clickHandler && data.eligibleForClick) {
      releasing_ = &data;
      ExecuteEvents::Execute<IPointerClickHandler>(pending, data, &IPointerClickHandler::OnPointerClick);
      releasing_ = nullptr;
    } else if (data.pointerDrag.get() && data.dragging) {
      // Drop precedes end drag, so its handler still finds pointerDrag and dragging set.
      ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, data, &IDropHandler::OnDrop);
    }
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerClick = nullptr;
    // Read again, because a handler above may have ended the drag through DeactivateModule, which
    // clears pointerDrag.
    if (GameObject* drag = data.pointerDrag.get(); drag && data.dragging)
      ExecuteEvents::Execute<IEndDragHandler>(drag, data, &IEndDragHandler::OnEndDrag);
    data.dragging = false;
    data.pointerDrag = nullptr;
    if (isTouch) HandlePointerExitAndEnter(data, nullptr);
  }
}

void StandaloneInputModule::ProcessMove(PointerEventData& data) {
  HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.get());
}

void StandaloneInputModule::ProcessDrag(PointerEventData& data) {
  GameObject* drag = data.pointerDrag.get();
  if (!drag || !data.IsPointerMoving()) return;
  EventSystem* es = eventSystem();
  float threshold = es ? static_cast<float>(es->pixelDragThreshold()) : 10.0f;
  if (!data.dragging) {
    // Squares are compared: with a threshold of 10, a press at (0, 0) dragged to (6, 8) gives 36 +
    // 64 = 100, which just starts the drag.
    bool past = !data.useDragThreshold ||
                (data.pressPosition - data.position).sqrMagnitude() >= threshold * threshold;
    if (!past) return;
    ExecuteEvents::Execute<IBeginDragHandler>(drag, data, &IBeginDragHandler::OnBeginDrag);
    data.dragging = true;
    data.eligibleForClick = false;
  }
  // The drag takes the pointer over from another pressed object, such as a button inside a
  // scrolling list, which gets its pointer up now and not again at release.
  if (GameObject* press = data.pointerPress.get(); press && press != drag) {
    ExecuteEvents::Execute<IPointerUpHandler>(press, data, &IPointerUpHandler::OnPointerUp);
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
  }
  if (GameObject* d = data.pointerDrag.get())
    ExecuteEvents::Execute<IDragHandler>(d, data, &IDragHandler::OnDrag);
}

// Sends exits from the old object upwards and enters down to the new one, leaving out shared
// ancestors: going from one child of a panel to another tells the panel nothing. A null newEnter
// leaves everything.
void StandaloneInputModule::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
  GameObject* current = data.pointerEnter.get();
  if (!newEnter || !current) {
    // A copy, because an exit handler that deactivates the module leads back here and clears
    // data.hovered. The list runs from outermost to innermost, so the reverse order exits children
    // first.
    std::vector<Ref<GameObject>> hovered = data.hovered;
    for (auto it = hovered.rbegin(); it != hovered.rend(); ++it)
      if (GameObject* h = it->get())
        ExecuteEvents::Execute<IPointerExitHandler>(h, data, &IPointerExitHandler::OnPointerExit);
    data.hovered.clear();
    data.pointerEnter = nullptr;
    if (!newEnter) return;
    current = nullptr;
  }
  if (current == newEnter) return;
  GameObject* root = CommonRoot(current, newEnter);
  for (GameObject* x = current; x && x != root; x = Parent(x)) {
    ExecuteEvents::Execute<IPointerExitHandler>(x, data, &IPointerExitHandler::OnPointerExit);
    std::erase_if(data.hovered, [x](const Ref<GameObject>& r) { return r.get() == x || !r; });
  }
  data.pointerEnter = newEnter;
  std::vector<GameObject*> entering;
  for (GameObject* x = newEnter; x && x != root; x = Parent(x)) entering.push_back(x);
  for (auto it = entering.rbegin(); it != entering.rend(); ++it) {
    ExecuteEvents::Execute<IPointerEnterHandler>(*it, data, &IPointerEnterHandler::OnPointerEnter);
    data.hovered.emplace_back(*it);
  }
}

// Only clears: a press under the selected object resolves to that same object and keeps it, while
// one elsewhere deselects. Selecting is left to the handlers.
void StandaloneInputModule::DeselectIfSelectionChanged(GameObject* over, BaseEventData& data) {
  EventSystem* es = eventSystem();
  if (!es) return;
  GameObject* handler = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
  if (handler != es->currentSelectedGameObject()) es->SetSelectedGameObject(nullptr, data);
}

void StandaloneInputModule::DeactivateModule() {
  // Emptied before events go out, so a handler that calls in again finds no pointer to end twice.
  auto pointers = std::move(pointers_);
  pointers_.clear();
  std::vector<PointerEventData*> ended;
  for (auto& entry : pointers) ended.push_back(entry.second.get());
  if (processing_) {
    // The handlers further up the stack still use these.
    deactivated_ = true;
    for (auto& entry : pointers) retired_.push_back(std::move(entry.second));
  }
  // While the world shuts down nothing is told: the receivers are going too.
  if (World* w = World::CurrentOrNull(); !w || w->isQuitting()) return;
  for (PointerEventData* d : ended) EndPointer(*d);
  if (EventSystem* es = eventSystem(); es && es->currentSelectedGameObject()) es->SetSelectedGameObject(nullptr);
}

void StandaloneInputModule::EndPointer(PointerEventData& d) {
  // The pointer whose click is running has had its pointer up already.
  if (GameObject* p = d.pointerPress.get(); p && &d != releasing_)
    ExecuteEvents::Execute<IPointerUpHandler>(p, d, &IPointerUpHandler::OnPointerUp);
  if (GameObject* drag = d.pointerDrag.get(); drag && d.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(drag, d, &IEndDragHandler::OnEndDrag);
  // With pointerDrag cleared, a ProcessDrag still running on this data sends no further OnDrag.
  d.pointerPress = nullptr;
  d.pointerDrag = nullptr;
  d.dragging = false;
  HandlePointerExitAndEnter(d, nullptr);
}

}  // namespace engine
