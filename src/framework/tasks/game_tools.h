#pragma once
#include <any>
#include <string>

#include "engine/app/runtime_platform.h"
#include "engine/core/event.h"
#include "engine/routine/routine.h"
#include "engine/routine/waits.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "framework/core/h_action.h"
#include "framework/tasks/game_tools_files.h"
#include "framework/tasks/game_tools_math.h"
#include "framework/tasks/game_tools_pinyin.h"
#include "framework/tasks/game_tools_prefs.h"
#include "framework/tasks/game_tools_scene.h"
#include "framework/tasks/game_tools_screen.h"
#include "framework/tasks/game_tools_text.h"
#include "framework/tasks/game_tools_types.h"
#include "framework/tasks/keyed_delayed_calls.h"
#include "framework/tasks/object_pool.h"
#include "framework/tasks/repeating_calls.h"

// The routine host of the whole game, on the persistent object "[GameTools]": routines,
// plain, keyed and repeating delayed calls, per-frame and per-step events, app events and the
// main-thread queues. Its static utilities come from the framework's small GameTools* classes.
// Times are unscaled frame time. Each frame it raises toolsUpdate, then advances the repeating
// calls, then the keyed delays, then drains the main-thread queues; a callback that throws is
// logged and the tick goes on with the next one.
class GameTools : public engine::Behaviour,
                  public framework::GameToolsTypes,
                  public framework::GameToolsFiles,
                  public framework::GameToolsPrefs,
                  public framework::GameToolsScene,
                  public framework::GameToolsScreen,
                  public framework::GameToolsText,
                  public framework::GameToolsMath,
                  public framework::GameToolsPinyin {
  ENGINE_OBJECT(GameTools, engine::Behaviour)

  static constexpr const char* kObjectName = "[GameTools]";
  template <class T>
  using ObjectPool = framework::ObjectPool<T>;

  // The toolbox of the current world, found or made on first use; null once the app quits.
  static GameTools* Instance();

  // Runs the routine on the toolbox (its first step inside the call); the handle can be
  // awaited and stops it.
  static engine::Coroutine StartToolCoroutine(engine::Routine _coroutine);
  engine::Coroutine MStartToolCoroutine(engine::Routine _coroutine);
  static engine::Coroutine StartSliceCoroutine(engine::Routine enumerator) {
    return StartToolCoroutine(std::move(enumerator));
  }
  static void StopToolCoroutine(const engine::Coroutine& _coroutine);

  // Once after `_time` seconds; 0 or less calls at once.
  static void DelayInvoke(H_Action<> _method, float _time);
  void MDelayInvoke(H_Action<> _method, float _time);
  // Keyed: a pending key keeps its first action and only restarts its time.
  static void DelayInvoke(const std::string& key, H_Action<> _method, float _time);
  void MDelayInvoke(const std::string& key, H_Action<> _method, float _time);
  static bool HasDelayKey(const std::string& key);
  static void CanelDelayInovke(const std::string& key);
  void MCancelDelayInvoke(const std::string& key);

  static void ToolInvokeRepeating(const std::string& name, H_Action<> method, float time, float repeatRate,
                                  int repeatCount = 0);
  static void ToolCancelInvoke(const std::string& name);

  static engine::Event<void()>& toolsUpdate();
  static engine::Event<void()>& toolsFixedUpdate();
  static engine::Event<void()>& toolsLateFixedUpdate();  // never raised
  static engine::Event<void()>& onApplicationPause();
  static engine::Event<void()>& onApplicationQuit();
  static engine::Event<void()>& onApplicationFocus();
  // Drops every subscriber of toolsUpdate and toolsFixedUpdate.
  static void Clear();

  // Any thread.
  static void RegisterMainThreadCallBack(H_Action<> callback);
  static void RegisterMainThreadCallBack_String(H_Action<std::string> callback, std::string param);
  static void RegisterMainThreadCallBack_Float(H_Action<float> callback, float param);
  static void RegisterMainThreadCallBack_Object(H_Action<std::any> callback, std::any param);
  static void RegisterMainThreadCallBack_Int(H_Action<int> callback, int param);
  static void RegisterMainThreadCallBack_TwoInt(H_Action<int, int> callback, int param1, int param2);

  // While playing: after `_time` scaled seconds (0: at the end of the frame); else at once.
  static void DestroyGameObject(engine::GameObject* _gameObject, float _time = 0);
  // Sets the object's active flag after `_time` scaled seconds (H_UITools::DeleySetActive).
  static void DelaySetActive(engine::GameObject* _gameObject, float _time, bool _active);

  static bool pause();
  static bool focus();
  static engine::WaitForSeconds waitFor0_3() { return engine::WaitForSeconds(0.3f); }
  static std::string dataPath();
  static engine::RuntimePlatform runtimePlatform();
  static std::string Name();

  void Init();

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  static engine::Routine InovkeMethod(H_Action<> _method, float _time);
  void RaiseGuarded(engine::Event<void()>& event, const char* what);

  framework::RepeatingCalls repeatingItemList;
  framework::KeyedDelayedCalls delayInvoke;
};
