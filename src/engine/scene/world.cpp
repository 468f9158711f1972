/*
 * Runs an engine instance: it creates and frees objects, takes components through Awake, OnEnable,
 * Start and their frame callbacks, and steps systems and routines in a fixed order. A new
 * component is entered in call lists by its type's flags, and enabling it queues its Start;
 * CallList passes over it until both have happened. Destruction is staged: a request waits in a
 * pending list, teardown leaves null list entries and moves memory to the graveyard, and
 * FlushDestroys later frees and compacts. Loops by index therefore survive callbacks that add or
 * destroy objects. The current world is per thread, so Frame and Shutdown select their own first.
 */
#include "engine/scene/world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {
thread_local World* g_world = nullptr;

// Call this only inside a catch block. It rethrows the exception being handled to learn its type,
// and a bare throw with none in flight ends the program.
std::string CurrentExceptionText() {
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}
}  // namespace

World& World::Current() {
  if (!g_world) throw std::logic_error("No engine world exists on this thread");
  return *g_world;
}
World* World::CurrentOrNull() { return g_world; }

void World::MakeCurrent() {
  g_world = this;
  TimeState::SetCurrent(&time_);
  Random::SetCurrent(&random_);
}

// The initializers rely on the member order in the class: options_ is filled before clock_ reads
// it, and time_ exists before scheduler_ receives it.
World::World(WorldOptions options)
    : options_(std::move(options)), clock_(options_.clock), scheduler_(time_) {
  previous_ = g_world;
  time_.clock = &clock_;
  time_.startMicros = clock_.NowMicros();
  time_.fixedDeltaTime = options_.fixedDeltaTime;
  // The wall time and the clock reading are taken back to back, so they form a pair that ties the
  // engine clock to calendar time.
  time_.wallStartUnixMillis = WallClockStartMillis();
  time_.wallStartClockMicros = clock_.NowMicros();
  random_.InitState(options_.seed);
  MakeCurrent();
  dontDestroy_ = CreateScene("DontDestroyOnLoad");
  templates_ = CreateScene("Templates");
  // This flag keeps the scene out of LoadedScenes and FindScene, and makes objects created in it
  // start inactive, so they do not wake.
  templates_->templateSpace_ = true;
  active_ = CreateScene(options_.firstSceneName);
}

// Teardown runs with this world current, since callbacks reach the engine through the current
// world. Systems are freed before the remaining objects. Afterwards a different world that was
// current stays so; otherwise the one current at construction returns, and as previous_ is a plain
// pointer, that world must outlive this one.
World::~World() {
  World* prev = g_world;
  MakeCurrent();
  Shutdown();
  systems_.clear();
  systemOrder_.reset();
  graveyard_.clear();
  objects_.clear();
  g_world = prev == this ? previous_ : prev;
  if (g_world) g_world->MakeCurrent();
  else {
    TimeState::SetCurrent(nullptr);
    Random::SetCurrent(nullptr);
  }
}

int64_t World::WallClockStartMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void World::SafeCall(const Object* context, const char* what, const std::function<void()>& fn) {
  try {
    fn();
  } catch (...) {
    std::string name = context ? context->name() : std::string();
    Log::Error(std::string(what) + " of '" + name + "' threw: " + CurrentExceptionText(), context);
  }
}

// ---- scenes ----

Scene* World::CreateScene(const std::string& name) {
  // Handles count up from 1 and are not reused: the two built-in scenes take 1 and 2, and the
  // first named scene takes 3.
  scenes_.push_back(std::make_unique<Scene>(name, nextSceneHandle_++));
  return scenes_.back().get();
}

void World::SetActiveScene(Scene* scene) {
  if (scene && !scene->isTemplateSpace()) active_ = scene;
}

std::vector<Scene*> World::LoadedScenes() const {
  std::vector<Scene*> out;
  AppendLoadedScenes(out);
  return out;
}

void World::LoadedScenes(std::vector<Scene*>& out) const {
  out.clear();
  AppendLoadedScenes(out);
}

void World::AppendLoadedScenes(std::vector<Scene*>& out) const {
  // Only the part appended here is searched and rotated, because a nested walk may already hold
  // entries below it. With scenes A, B, C and C active, the appended part becomes C, A, B.
  const auto first = static_cast<std::ptrdiff_t>(out.size());
  for (auto& s : scenes_)
    if (!s->isTemplateSpace() && s->isLoaded()) out.push_back(s.get());
  // The active scene is searched first; the others keep their order (rotated, as a stable
  // partition would take a buffer).
  auto active = std::find(out.begin() + first, out.end(), active_);
  if (active != out.end()) std::rotate(out.begin() + first, active, active + 1);
}

Scene* World::FindScene(const std::string& name) const {
  for (auto& s : scenes_)
    if (s->name() == name && !s->isTemplateSpace()) return s.get();
  return nullptr;
}

void World::UnloadScene(Scene* scene) {
  if (!scene || scene == dontDestroy_ || scene == templates_) return;
  // Works on a copy, since destroying a root changes the scene's own list.
  std::vector<GameObject*> roots = scene->GetRootGameObjects();
  for (GameObject* go : roots) DestroyImmediate(go);
  scene->loaded_ = false;
  if (active_ == scene) {
    // The loop has no break, so the last suitable scene in creation order becomes active. If none
    // is left, a new one is made, so active_ is not null when CreateGameObject falls back on it.
    active_ = nullptr;
    for (auto& s : scenes_)
      if (s.get() != scene && s->isLoaded() && s.get() != dontDestroy_ && !s->isTemplateSpace())
        active_ = s.get();
    if (!active_) active_ = CreateScene("Untitled");
  }
  std::erase_if(scenes_, [scene](const std::unique_ptr<Scene>& s) { return s.get() == scene; });
}

// ---- objects ----

GameObject* World::CreateGameObject(std::string name, Scene* scene) {
  // Callers must expect null once Shutdown has cleared playing_.
  if (!playing_) {
    Log::Error("Cannot create '" + name + "': the application is quitting");
    return nullptr;
  }
  if (!scene) scene = active_;
  auto go = std::make_unique<GameObject>();
  GameObject* raw = go.get();
  raw->Object::set_name(std::move(name));
  raw->scene_ = scene;
  // Objects in template space start inactive, which makes OnComponentAdded return before Awake.
  raw->activeInHierarchy_ = !scene->isTemplateSpace();
  auto t = std::make_unique<Transform>();
  t->gameObject_ = raw;
  t->Object::set_name(raw->name());
  raw->transform_ = t.get();
  raw->components_.push_back(std::move(t));
  scene->AddRoot(raw);
  // Ownership moves to the world before the transform is registered, so the object already has its
  // scene, name and slot when callbacks can run.
  AdoptObject(std::move(go));
  OnComponentAdded(*raw->transform_);
  return raw;
}

void World::AdoptObject(std::unique_ptr<Object> obj) {
  obj->worldSlot_ = static_cast<int>(objects_.size());
  objects_.push_back(std::move(obj));
  ++liveObjects_;
}

void World::Graveyard(std::unique_ptr<Object> obj) { graveyard_.push_back(std::move(obj)); }

// Moves the object to the graveyard instead of freeing it, so pointers held further up the call
// stack stay valid until the next flush. The slot is left null for Compact, and the identity test
// ignores an object this world does not hold at that slot.
void World::ReleaseGameObject(GameObject& go) {
  if (go.worldSlot_ < 0 || static_cast<size_t>(go.worldSlot_) >= objects_.size()) return;
  auto& slot = objects_[static_cast<size_t>(go.worldSlot_)];
  if (slot.get() != &go) return;
  graveyard_.push_back(std::move(slot));
  go.worldSlot_ = -1;
  --liveObjects_;
  listsDirty_ = true;
}

// A delay counts in scaled game time, so it stands still while the time scale is zero. Without a
// delay, the pendingDestroy_ flag makes repeated requests in one frame queue the object once.
void World::Destroy(Object* obj, float delay) {
  if (!obj || obj->IsDestroyed()) return;
  if (delay > 0) {
    delayedDestroy_.push_back({Ref<Object>(obj), time_.time + delay});
    return;
  }
  if (obj->pendingDestroy_) return;
  obj->pendingDestroy_ = true;
  pendingDestroy_.emplace_back(obj);
}

// The IsDestroying test stops recursion when an object's own teardown asks for its destruction
// again.
void World::DestroyImmediate(Object* obj) {
  if (!obj || obj->IsDestroyed() || obj->IsDestroying()) return;
  obj->DestroyNow();
  // A plain object (asset) owned by the world leaves its slot.
  if (!dynamic_cast<Component*>(obj) && !dynamic_cast<GameObject*>(obj)) {
    obj->MarkDestroyed();
    if (obj->worldSlot_ >= 0 && static_cast<size_t>(obj->worldSlot_) < objects_.size() &&
        objects_[static_cast<size_t>(obj->worldSlot_)].get() == obj) {
      graveyard_.push_back(std::move(objects_[static_cast<size_t>(obj->worldSlot_)]));
      obj->worldSlot_ = -1;
      --liveObjects_;
      listsDirty_ = true;
    }
  }
}

void World::DontDestroyOnLoad(Object* obj) {
  GameObject* go = dynamic_cast<GameObject*>(obj);
  if (!go) {
    if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
  }
  if (!go) return;
  if (go->transform()->parent()) {
    Log::Warning("DontDestroyOnLoad only works for root objects", go);
    return;
  }
  go->dontDestroyOnLoad_ = true;
  if (go->scene_ == dontDestroy_) return;
  // The object leaves the old root list before joining the new one. UnloadScene destroys what is
  // in a scene's root list, so this is what lets the object outlive its scene.
  if (go->scene_) go->scene_->RemoveRoot(go);
  go->scene_ = dontDestroy_;
  dontDestroy_->AddRoot(go);
  // Each object stores its own scene pointer, so the whole subtree has to be updated, not just the
  // root.
  std::function<void(Transform*)> setScene = [&](Transform* t) {
    t->gameObject()->scene_ = dontDestroy_;
    for (Transform* c : t->children()) setScene(c);
  };
  setScene(go->transform());
}

void World::ForEachGameObject(const std::function<void(GameObject&)>& fn,
                              bool includeInactive) const {
  // Depth first by an explicit stack in kept room, so that a walk every frame allocates nothing.
  // Each scene's roots and each object's children are taken as they stand when the walk reaches
  // them, so `fn` may add, move or destroy objects.
  struct Restore {
    // The destructor cuts both buffers back to their length at entry, even if `fn` throws, so an
    // outer walk finds its own entries untouched.
    std::vector<Scene*>& scenes;
    std::vector<Transform*>& stack;
    size_t sceneBase, stackBase;
    ~Restore() {
      scenes.resize(sceneBase);
      stack.resize(stackBase);
    }
  } restore{walkScenes_, walkStack_, walkScenes_.size(), walkStack_.size()};
  const size_t sceneBase = restore.sceneBase, stackBase = restore.stackBase;
  AppendLoadedScenes(walkScenes_);
  const size_t sceneEnd = walkScenes_.size();
  // Pushing in reverse makes the stack pop in list order. For A with children B and C, C is pushed
  // before B, so the visit runs A, B, B's children, C.
  auto pushReversed = [this](const auto& list, auto toTransform) {
    for (auto it = list.rbegin(); it != list.rend(); ++it) walkStack_.push_back(toTransform(*it));
  };
  for (size_t si = sceneBase; si < sceneEnd; ++si) {
    pushReversed(walkScenes_[si]->GetRootGameObjects(),
                 [](GameObject* go) { return go->transform(); });
    while (walkStack_.size() > stackBase) {
      Transform* t = walkStack_.back();
      walkStack_.pop_back();
      // An entry may have been destroyed since it was pushed, so it is checked when popped.
      if (!IsAlive(t)) continue;
      GameObject* go = t->gameObject();
      if (go->IsDestroyed()) continue;
      if (!includeInactive && !go->activeInHierarchy()) continue;
      fn(*go);
      pushReversed(go->transform()->children(), [](Transform* k) { return k; });
    }
  }
}

void World::ForEachObject(const std::function<bool(Object&)>& fn, bool includeInactive) const {
  // Returning true means stop, and it passes up through every level. An object that is skipped
  // takes its whole subtree with it.
  std::function<bool(GameObject*)> walk = [&](GameObject* go) {
    if (go->IsDestroyed() || (!includeInactive && !go->activeInHierarchy())) return false;
    if (fn(*go)) return true;
    for (size_t i = 0; i < go->components().size(); ++i) {
      Component* c = go->components()[i].get();
      if (!c->IsDestroyed() && fn(*c)) return true;
    }
    // Copied because `fn` may reparent or destroy children during the loop; IsAlive then drops
    // those that have gone.
    std::vector<Transform*> kids = go->transform()->children();
    for (Transform* k : kids)
      if (IsAlive(k) && walk(k->gameObject())) return true;
    return false;
  };
  for (Scene* s : LoadedScenes()) {
    std::vector<GameObject*> roots = s->GetRootGameObjects();
    for (GameObject* r : roots)
      if (walk(r)) return;
  }
  // Scene objects were visited above; the rest are assets owned by the world.
  std::vector<Object*> others;
  for (auto& o : objects_)
    if (o && !o->IsDestroyed() && !dynamic_cast<GameObject*>(o.get())) others.push_back(o.get());
  for (Object* o : others)
    if (IsAlive(o) && fn(*o)) return;
}

// ---- components ----

void World::OnComponentAdded(Component& c) {
  // The slot numbers let ForgetComponent clear an entry without searching. Components of inactive
  // objects are entered too, and CallList filters them at call time.
  uint32_t flags = c.GetType().callbacks;
  if (flags & kHasUpdate) {
    c.updateSlot_ = static_cast<int>(updaters_.size());
    updaters_.push_back(&c);
  }
  if (flags & kHasLateUpdate) {
    c.lateSlot_ = static_cast<int>(lateUpdaters_.size());
    lateUpdaters_.push_back(&c);
  }
  if (flags & kHasFixedUpdate) {
    c.fixedSlot_ = static_cast<int>(fixedUpdaters_.size());
    fixedUpdaters_.push_back(&c);
  }
  if (flags & kHasOnGUI) {
    c.guiSlot_ = static_cast<int>(guiCallers_.size());
    guiCallers_.push_back(&c);
  }
  GameObject* go = c.gameObject();
  if (!go->activeInHierarchy()) return;
  if (awakeSuspended_ > 0) {
    suspendedWake_.emplace_back(&c);
    return;
  }
  WakeComponent(c);
  // Awake may have disabled, deactivated or destroyed the component, so its state is read again
  // here.
  if (c.IsEnabledSelf() && go->activeInHierarchy() && !c.IsDestroyed()) EnableComponent(c);
}

void World::WakeComponent(Component& c) {
  if (c.awoken_ || c.IsDestroyed()) return;
  if (awakeSuspended_ > 0) {
    suspendedWake_.emplace_back(&c);
    return;
  }
  // Set before the callback, so a nested call cannot run Awake twice, and an Awake that throws is
  // not retried.
  c.awoken_ = true;
  SafeCall(&c, "Awake", [&c] { c.Awake(); });
}

void World::EnableComponent(Component& c) {
  if (c.enabledCalled_ || c.IsDestroyed() || !c.awoken_) return;
  c.enabledCalled_ = true;
  SafeCall(&c, "OnEnable", [&c] { c.OnEnable(); });
  // started_ survives disabling, so Start runs once in a lifetime, while startQueued_ prevents a
  // second entry when a component is toggled before its Start.
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    pendingStart_.emplace_back(&c);
  }
}

void World::DisableComponent(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  SafeCall(&c, "OnDisable", [&c] { c.OnDisable(); });
}

// Entries are set to null rather than erased, because CallList may be walking the same list and
// erasing would shift components past its index.
void World::ForgetComponent(Component& c) {
  auto clear = [](std::vector<Component*>& list, int& slot, Component* self) {
    if (slot >= 0 && static_cast<size_t>(slot) < list.size() && list[static_cast<size_t>(slot)] == self)
      list[static_cast<size_t>(slot)] = nullptr;
    slot = -1;
  };
  clear(updaters_, c.updateSlot_, &c);
  clear(lateUpdaters_, c.lateSlot_, &c);
  clear(fixedUpdaters_, c.fixedSlot_, &c);
  clear(guiCallers_, c.guiSlot_, &c);
  listsDirty_ = true;
}

void World::SuspendAwake() { ++awakeSuspended_; }

void World::ResumeAwake() {
  // Suspensions nest: only the outermost resume goes on, and a resume without a matching suspend
  // does nothing.
  if (awakeSuspended_ == 0 || --awakeSuspended_ > 0) return;
  // The list is moved out first, so callbacks that suspend again fill a fresh one. Every Awake
  // runs before the first OnEnable, so an OnEnable can rely on its neighbours being awake.
  std::vector<Ref<Component>> list = std::move(suspendedWake_);
  suspendedWake_.clear();
  for (auto& ref : list) {
    Component* c = ref.get();
    if (c && c->gameObject()->activeInHierarchy()) WakeComponent(*c);
  }
  for (auto& ref : list) {
    Component* c = ref.get();
    if (c && c->gameObject()->activeInHierarchy() && c->IsEnabledSelf()) EnableComponent(*c);
  }
}

// ---- invokes ----

void World::AddInvoke(Component& target, const std::string& method, double delay, double rate,
                      bool repeating) {
  if (!target.GetType().FindMethod(method)) {
    Log::Error("Trying to Invoke method: " + target.GetType().name + "." + method +
                   " couldn't be called.",
               &target);
    return;
  }
  invokes_.push_back({Ref<Component>(&target), method, time_.time + std::max(0.0, delay),
                      std::max(0.0, rate), repeating});
}

// Clears targets instead of erasing entries, since a callback may call this while RunInvokes is
// going through the vector. RunInvokes erases them at its end.
void World::CancelInvokes(const Component& target, const std::string* method) {
  for (auto& e : invokes_)
    if (e.target.get() == &target && (!method || e.method == *method)) e.target.reset();
}

bool World::HasInvoke(const Component& target, const std::string* method) const {
  for (auto& e : invokes_)
    if (e.target.get() == &target && (!method || e.method == *method)) return true;
  return false;
}

void World::RunInvokes() {
  // Invokes added by a callback lie beyond this count and wait for the next frame, even with no
  // delay.
  size_t n = invokes_.size();
  for (size_t i = 0; i < n && i < invokes_.size(); ++i) {
    InvokeEntry& e = invokes_[i];
    Component* c = e.target.get();
    if (!c || time_.time < e.next) continue;
    // The name is copied and the entry updated before the call, because a callback that adds an
    // invoke can reallocate the vector and leave `e` dangling.
    std::string method = e.method;
    if (e.repeating) {
      // Steps from the due time rather than from now, so lateness does not build up: due at 1.0
      // with rate 0.5 and run at 1.1, it is next due at 1.5. It fires at most once per frame. A
      // rate of zero ends the repetition after one call.
      e.next += e.rate > 0 ? e.rate : 0;
      if (e.rate <= 0) e.target.reset();
    } else {
      e.target.reset();
    }
    if (const MethodBinding* m = c->GetType().FindMethod(method))
      SafeCall(c, method.c_str(), [m, c] { m->call(*c, MethodArg{}); });
  }
  std::erase_if(invokes_, [](const InvokeEntry& e) { return !e.target; });
}

// ---- systems ----

void World::AddSystem(std::type_index key, std::unique_ptr<WorldSystem> sys) {
  // The index refers to systems_, which stays in creation order; only the separate order list is
  // sorted. Systems with equal Order() keep their creation order.
  systemIndex_[key] = systems_.size();
  // A new list, so a phase already walking the old one is not disturbed.
  auto order = systemOrder_ ? std::make_shared<std::vector<WorldSystem*>>(*systemOrder_)
                            : std::make_shared<std::vector<WorldSystem*>>();
  order->push_back(sys.get());
  systems_.push_back(std::move(sys));
  std::stable_sort(order->begin(), order->end(),
                   [](WorldSystem* a, WorldSystem* b) { return a->Order() < b->Order(); });
  systemOrder_ = std::move(order);
}

template <class F>
void World::ForSystems(F&& f) {
  // Holding the list keeps it alive without copying it every phase of every frame.
  std::shared_ptr<const std::vector<WorldSystem*>> order = systemOrder_;
  if (!order) return;
  for (WorldSystem* s : *order) {
    try {
      f(*s);
    } catch (...) {
      Log::Error("Engine system threw: " + CurrentExceptionText());
    }
  }
}

// ---- the frame ----

void World::RunPendingStarts() {
  // The size is read on every pass, so a Start that enables further components has their Start run
  // in this same pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i].get();
    if (!c) continue;
    // Cleared even when Start is skipped, so that enabling the component later can queue it again.
    c->startQueued_ = false;
    if (c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    SafeCall(c, "Start", [c] { c->Start(); });
  }
  pendingStart_.clear();
}

void World::CallList(std::vector<Component*>& list, void (Component::*fn)(), const char* what) {
  // The count is fixed here, so components added during the loop wait for the next call. Each
  // entry is read from the list anew, as an addition may reallocate it.
  size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c || !c->started_ || !c->enabledCalled_ || !c->gameObject()->activeInHierarchy()) continue;
    try {
      (c->*fn)();
    } catch (...) {
      Log::Error(std::string(what) + " of '" + c->name() + "' threw: " + CurrentExceptionText(), c);
    }
  }
}

void World::RunFixedSteps() {
  double dt = time_.fixedDeltaTime;
  int guard = 0;
  // With a step of 0.02, fixedTime at 0.02 and time at 0.07, steps run at 0.04 and 0.06 and the
  // remaining 0.01 carries over. The small tolerance keeps rounding from delaying a step that is
  // exactly due.
  while (time_.fixedTime + dt <= time_.time + 1e-9 && guard++ < 100) {
    time_.fixedTime += dt;
    time_.inFixedStep = true;
    // Lets components enabled by an earlier step start before this step's FixedUpdate, which skips
    // those not started.
    RunPendingStarts();
    CallList(fixedUpdaters_, &Component::FixedUpdate, "FixedUpdate");
    ForSystems([](WorldSystem& s) { s.FixedStep(); });
    scheduler_.ResumeFixed();
    time_.inFixedStep = false;
  }
  // After 100 steps in one frame the backlog is dropped, so a slow frame cannot cause ever longer
  // ones.
  if (guard >= 100) time_.fixedTime = time_.time;
}

void World::Frame(double unscaledDelta) {
  MakeCurrent();
  if (shutDown_) return;
  if (clock_.mode() == Clock::Mode::Virtual) {
    clock_.AdvanceSeconds(unscaledDelta);
  } else {
    double now = time_.RealtimeSinceStartup();
    // Outside virtual mode the argument is ignored and the delta is measured from the clock, with
    // zero as its floor.
    unscaledDelta = std::max(0.0, now - time_.unscaledTime);
  }
  time_.frameCount += 1;
  time_.unscaledDeltaTime = unscaledDelta;
  time_.unscaledTime += unscaledDelta;
  // The cap applies to game time only. If the cap were 0.1, a 2 second stall at scale 1 would move
  // time by 0.1 but unscaledTime by 2.
  time_.deltaTime = std::min(unscaledDelta, time_.maximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;

  ForSystems([](WorldSystem& s) { s.BeginFrame(); });
  RunFixedSteps();
  RunPendingStarts();
  CallList(updaters_, &Component::Update, "Update");
  RunInvokes();
  scheduler_.ResumeFrame();
  ForSystems([](WorldSystem& s) { s.AfterRoutines(); });
  CallList(lateUpdaters_, &Component::LateUpdate, "LateUpdate");
  ForSystems([](WorldSystem& s) { s.AfterLateUpdate(); });
  scheduler_.ResumeEndOfFrame();
  FlushDestroys();
  ForSystems([](WorldSystem& s) { s.EndFrame(); });
  ForSystems([](WorldSystem& s) { s.Render(); });
}

void World::Frames(int count, double dt) {
  for (int i = 0; i < count && !shutDown_; ++i) Frame(dt);
}

void World::RunFor(double seconds, double dt) {
  // Rounds up to whole frames: 1 second at 0.3 gives 4. The small subtraction stops a quotient
  // just above 30 from becoming 31.
  int frames = static_cast<int>(std::ceil(seconds / dt - 1e-9));
  Frames(frames, dt);
}

bool World::RunUntil(const std::function<bool()>& done, int maxFrames, double dt) {
  for (int i = 0; i < maxFrames && !shutDown_; ++i) {
    if (done()) return true;
    Frame(dt);
  }
  // Tested once more so that the last frame's result counts; with maxFrames at zero this is the
  // only test.
  return done();
}

// Delayed requests that are due go through Destroy into the pending list, so they are carried out
// in this same flush. Memory is freed only after all teardown callbacks have run, and compaction
// comes last.
void World::FlushDestroys() {
  for (size_t i = 0; i < delayedDestroy_.size();) {
    if (!delayedDestroy_[i].target) {
      delayedDestroy_.erase(delayedDestroy_.begin() + static_cast<std::ptrdiff_t>(i));
    } else if (delayedDestroy_[i].time <= time_.time) {
      Object* o = delayedDestroy_[i].target.get();
      delayedDestroy_.erase(delayedDestroy_.begin() + static_cast<std::ptrdiff_t>(i));
      Destroy(o, 0);
    } else {
      ++i;
    }
  }
  // Goes by index because an OnDestroy may queue more objects, which are then handled in the same
  // pass.
  for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
    Object* o = pendingDestroy_[i].get();
    if (o) {
      o->pendingDestroy_ = false;
      DestroyImmediate(o);
    }
  }
  pendingDestroy_.clear();
  graveyard_.clear();
  if (listsDirty_) Compact();
}

// Closes the gaps while keeping order, and rewrites each stored slot to match: in [A, null, B], B
// moves from slot 2 to 1 and the list shrinks to two. It must not run while CallList is walking a
// list.
void World::Compact() {
  listsDirty_ = false;
  auto compact = [](std::vector<Component*>& list, int Component::*slot) {
    size_t j = 0;
    for (size_t i = 0; i < list.size(); ++i) {
      if (!list[i]) continue;
      list[j] = list[i];
      list[j]->*slot = static_cast<int>(j);
      ++j;
    }
    list.resize(j);
  };
  compact(updaters_, &Component::updateSlot_);
  compact(lateUpdaters_, &Component::lateSlot_);
  compact(fixedUpdaters_, &Component::fixedSlot_);
  compact(guiCallers_, &Component::guiSlot_);
  size_t j = 0;
  for (size_t i = 0; i < objects_.size(); ++i) {
    if (!objects_[i]) continue;
    if (i != j) objects_[j] = std::move(objects_[i]);
    objects_[j]->worldSlot_ = static_cast<int>(j);
    ++j;
  }
  objects_.resize(j);
}

void World::BroadcastApplicationPause(bool paused) {
  ForEachGameObject(
      [paused](GameObject& go) {
        for (size_t i = 0; i < go.components().size(); ++i) {
          Component* c = go.components()[i].get();
          if (c->isActiveAndEnabled())
            SafeCall(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
        }
      },
      false);
}

void World::BroadcastApplicationFocus(bool focused) {
  ForEachGameObject(
      [focused](GameObject& go) {
        for (size_t i = 0; i < go.components().size(); ++i) {
          Component* c = go.components()[i].get();
          if (c->isActiveAndEnabled())
            SafeCall(c, "OnApplicationFocus", [c, focused] { c->OnApplicationFocus(focused); });
        }
      },
      false);
}

void World::Shutdown() {
  if (shutDown_) return;
  MakeCurrent();
  quitting_ = true;
  ForEachGameObject(
      [](GameObject& go) {
        for (size_t i = 0; i < go.components().size(); ++i) {
          Component* c = go.components()[i].get();
          if (c->isActiveAndEnabled())
            SafeCall(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
        }
      },
      false);
  // Cleared after the quit callbacks, which may therefore still create objects, and before
  // teardown, where CreateGameObject returns null.
  playing_ = false;
  ForSystems([](WorldSystem& s) { s.Shutdown(); });
  // By index: an OnDestroy may still add scenes or objects.
  for (size_t i = 0; i < scenes_.size(); ++i) {
    std::vector<GameObject*> roots = scenes_[i]->GetRootGameObjects();
    for (GameObject* go : roots) DestroyImmediate(go);
  }
  // Catches what no scene root led to, such as adopted assets. Destroying one leaves a null slot
  // without shifting the others, so the index stays right.
  for (size_t i = 0; i < objects_.size(); ++i)
    if (Object* o = objects_[i].get(); o && !o->IsDestroyed()) DestroyImmediate(o);
  scheduler_.StopAll();
  shutDown_ = true;
  graveyard_.clear();
}

}  // namespace engine
