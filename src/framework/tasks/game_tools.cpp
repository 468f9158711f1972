/*
 * Runs the toolbox as one component reached through Instance(), while its events, flags and cached
 * paths sit in a per-world record apart from it. The routine and timer calls look the toolbox up,
 * making it if need be, and do nothing when none can be had. Update then drives the events, the
 * timers and the main-thread queues. Event accessors and main-thread registrations go straight to
 * shared state without making a toolbox, so what they add waits until one exists and ticks.
 */
#include "framework/tasks/game_tools.h"

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "framework/core/dbg_manager.h"
#include "framework/core/world_local.h"
#include "framework/tasks/guarded_call.h"
#include "framework/tasks/main_thread_queues.h"
#include "ui/framework/h_ui_tools.h"

ENGINE_REGISTER(GameTools);

namespace {
struct GameToolsStatics {
  engine::Ref<GameTools> instance;
  engine::Event<void()> toolsUpdate, toolsFixedUpdate, toolsLateFixedUpdate;
  engine::Event<void()> onApplicationPause, onApplicationQuit, onApplicationFocus;
  bool pause = false;
  bool focus = false;
  std::string dataPath;
  // These defaults are what the static accessors report until a toolbox has run Awake, since
  // reading them does not make one: an empty data path, and Android on any platform.
  engine::RuntimePlatform runtimePlatform = engine::RuntimePlatform::Android;
  std::string Name;
};
GameToolsStatics& Statics() { return framework::WorldLocal<GameToolsStatics>(); }
}  // namespace

// Makes only what is missing: an object already in the scene under this name is reused, and so is
// a GameTools on it; otherwise the object, the component or both are added. The found or made
// toolbox is remembered, so the search by name is not repeated on later calls.
GameTools* GameTools::Instance() {
  auto& s = Statics();
  if (s.instance) return s.instance.get();
  engine::GameObject* go = engine::GameObject::Find(kObjectName);
  GameTools* tools = go ? go->GetComponent<GameTools>() : nullptr;
  if (!tools) {
    if (!go) go = engine::GameObject::New(kObjectName);
    if (!go) return nullptr;  // the app is quitting
    tools = go->AddComponent<GameTools>();
    if (!tools) return nullptr;
  }
  s.instance = tools;
  engine::Object::DontDestroyOnLoad(go);
  tools->Init();
  return tools;
}

void GameTools::Init() { Statics().Name = gameObject()->name(); }

void GameTools::Awake() {
  auto& s = Statics();
  s.dataPath = engine::Application::dataPath();
  s.runtimePlatform = engine::Application::platform();
}

// ---- routines and delays ----

engine::Coroutine GameTools::StartToolCoroutine(engine::Routine _coroutine) {
  GameTools* tools = Instance();
  // Without a toolbox the routine is dropped unrun and the caller gets an empty handle.
  return tools ? tools->MStartToolCoroutine(std::move(_coroutine)) : engine::Coroutine();
}

engine::Coroutine GameTools::MStartToolCoroutine(engine::Routine _coroutine) {
  return StartCoroutine(std::move(_coroutine));
}

void GameTools::StopToolCoroutine(const engine::Coroutine& _coroutine) {
  if (GameTools* tools = Instance()) tools->StopCoroutine(_coroutine);
}

void GameTools::DelayInvoke(H_Action<> _method, float _time) {
  if (GameTools* tools = Instance()) tools->MDelayInvoke(std::move(_method), _time);
}

void GameTools::MDelayInvoke(H_Action<> _method, float _time) {
  // A negative delay is only logged; the call still goes ahead and behaves like a delay of 0.
  if (_time < 0) engine::Log::Info(gameObject()->name() + "::延迟时间少于0");
  MStartToolCoroutine(InovkeMethod(std::move(_method), _time));
}

// The parameters are taken by value because the routine outlives the call that started it: a
// reference would dangle after the first wait.
engine::Routine GameTools::InovkeMethod(H_Action<> _method, float _time) {
  float counter = 0;
  // The current frame's time is added before the first wait, so it counts towards the delay. With
  // `_time` 0.05 and frames of 0.02 the counter goes 0.02, 0.04, 0.06: three waits, then the call.
  // At 0 or less the loop is skipped and the action runs before the starting call returns.
  while (counter < _time) {
    counter += engine::Time::unscaledDeltaTime();
    co_await engine::NextFrame{};
  }
  // An exception from the action is caught here, so it does not escape through the routine.
  framework::GuardedCall(Instance(), "delayed call", [&] {
    if (_method) _method();
  });
}

void GameTools::DelayInvoke(const std::string& key, H_Action<> _method, float _time) {
  if (GameTools* tools = Instance()) tools->MDelayInvoke(key, std::move(_method), _time);
}

void GameTools::MDelayInvoke(const std::string& key, H_Action<> _method, float _time) {
  delayInvoke.Set(key, std::move(_method), _time);
}

bool GameTools::HasDelayKey(const std::string& key) {
  GameTools* tools = Instance();
  return tools && tools->delayInvoke.Has(key);
}

void GameTools::CanelDelayInovke(const std::string& key) {
  if (GameTools* tools = Instance()) tools->MCancelDelayInvoke(key);
}

void GameTools::MCancelDelayInvoke(const std::string& key) { delayInvoke.Cancel(key); }

void GameTools::ToolInvokeRepeating(const std::string& name, H_Action<> method, float time, float repeatRate,
                                    int repeatCount) {
  GameTools* tools = Instance();
  if (!tools) return;
  // A refused name is reported in the log alone; the caller gets no result to check.
  if (!tools->repeatingItemList.Register(RepeatingItem(name, std::move(method), time, repeatRate, repeatCount)))
    DbgManager::LogFormat("方法{0}已经在执行!", name);
}

void GameTools::ToolCancelInvoke(const std::string& name) {
  if (GameTools* tools = Instance()) tools->repeatingItemList.Cancel(name);
}

// ---- events ----

engine::Event<void()>& GameTools::toolsUpdate() { return Statics().toolsUpdate; }
engine::Event<void()>& GameTools::toolsFixedUpdate() { return Statics().toolsFixedUpdate; }
engine::Event<void()>& GameTools::toolsLateFixedUpdate() { return Statics().toolsLateFixedUpdate; }
engine::Event<void()>& GameTools::onApplicationPause() { return Statics().onApplicationPause; }
engine::Event<void()>& GameTools::onApplicationQuit() { return Statics().onApplicationQuit; }
engine::Event<void()>& GameTools::onApplicationFocus() { return Statics().onApplicationFocus; }

// Subscribers of the app events stay, so an owner that goes away has to take those off itself.
void GameTools::Clear() {
  Statics().toolsUpdate.Clear();
  Statics().toolsFixedUpdate.Clear();
}

bool GameTools::pause() { return Statics().pause; }
bool GameTools::focus() { return Statics().focus; }
std::string GameTools::dataPath() { return Statics().dataPath; }
engine::RuntimePlatform GameTools::runtimePlatform() { return Statics().runtimePlatform; }
std::string GameTools::Name() { return Statics().Name; }

// The handler gets the exception of a failing subscriber, and `what` tells in the log which event
// it came from.
void GameTools::RaiseGuarded(engine::Event<void()>& event, const char* what) {
  event.InvokeGuarded([this, what](const std::exception_ptr& e) { framework::LogCallbackError(this, what, e); });
}

void GameTools::Update() {
  // Read once, so the repeating calls and the keyed delays advance by the same step.
  float dt = engine::Time::unscaledDeltaTime();
  RaiseGuarded(Statics().toolsUpdate, "toolsUpdate");
  repeatingItemList.Advance(dt, this);
  delayInvoke.Advance(dt, this);
  // Drained last, so a callback queued by an event subscriber or a timer earlier in this tick can
  // still run in the same frame.
  framework::MainThreadQueues::Shared().Drain(this);
}

void GameTools::FixedUpdate() { RaiseGuarded(Statics().toolsFixedUpdate, "toolsFixedUpdate"); }

void GameTools::OnApplicationPause(bool paused) {
  // The flag is set before the event, so subscribers already read the new state. Resuming changes
  // the flag without raising anything; focus works the same way, with its event on gaining focus.
  Statics().pause = paused;
  if (paused) RaiseGuarded(Statics().onApplicationPause, "onApplicationPause");
}

void GameTools::OnApplicationFocus(bool focused) {
  Statics().focus = focused;
  if (focused) RaiseGuarded(Statics().onApplicationFocus, "onApplicationFocus");
}

void GameTools::OnApplicationQuit() { RaiseGuarded(Statics().onApplicationQuit, "onApplicationQuit"); }

// A toolbox destroyed while the world goes on leaves the queues as they are, for a later toolbox
// to drain.
void GameTools::OnDestroy() {
  // At the world's end, what is still queued belongs to no toolbox any more.
  if (engine::World::Current().isQuitting()) framework::MainThreadQueues::Shared().Clear();
}

// ---- main-thread queues ----

void GameTools::RegisterMainThreadCallBack(H_Action<> callback) {
  // This and its siblings touch only the shared queues: they may run on any thread, where
  // Instance() must not search or build scene objects.
  framework::MainThreadQueues::Shared().Register(std::move(callback));
}
void GameTools::RegisterMainThreadCallBack_String(H_Action<std::string> callback, std::string param) {
  framework::MainThreadQueues::Shared().RegisterString(std::move(callback), std::move(param));
}
void GameTools::RegisterMainThreadCallBack_Float(H_Action<float> callback, float param) {
  framework::MainThreadQueues::Shared().RegisterFloat(std::move(callback), param);
}
void GameTools::RegisterMainThreadCallBack_Object(H_Action<std::any> callback, std::any param) {
  framework::MainThreadQueues::Shared().RegisterObject(std::move(callback), std::move(param));
}
void GameTools::RegisterMainThreadCallBack_Int(H_Action<int> callback, int param) {
  framework::MainThreadQueues::Shared().RegisterInt(std::move(callback), param);
}
void GameTools::RegisterMainThreadCallBack_TwoInt(H_Action<int, int> callback, int param1, int param2) {
  framework::MainThreadQueues::Shared().RegisterTwoInt(std::move(callback), param1, param2);
}

// ---- objects ----

void GameTools::DestroyGameObject(engine::GameObject* _gameObject, float _time) {
  if (!engine::IsAlive(_gameObject)) return;
  if (!engine::Application::isPlaying()) {
    // Outside play mode `_time` is ignored, as the object goes before this call returns.
    engine::Object::DestroyImmediate(_gameObject);
    return;
  }
  engine::Object::Destroy(_gameObject, _time);
}

void GameTools::DelaySetActive(engine::GameObject* _gameObject, float _time, bool _active) {
  H_UITools::DeleySetActive(_gameObject, _time, _active);
}
