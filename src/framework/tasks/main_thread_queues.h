#pragma once
#include <any>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "framework/core/h_action.h"
#include "framework/core/param_class.h"
#include "framework/tasks/mpsc_queue.h"

namespace framework {

// The six queues through which any thread hands a callback to the main thread. Each queue has
// a pending flag: producers append, then set it; the main thread clears it, then drains the
// queue until empty, so nothing queued is left behind and an idle queue is never touched.
// They belong to the process (worker threads have no world); a world's toolbox drains them.
// Each item carries the world it was queued for, and a world's drain drops the items of
// another: a worker still running when its world ended does not reach into the next one.
class MainThreadQueues {
 public:
  // A world's number for the queues; kAnyWorld for a thread working for none (its items run
  // in whichever world drains them).
  using Origin = uint64_t;
  static constexpr Origin kAnyWorld = 0;
  // The world current on this thread, or the world this worker thread was started for.
  static Origin CurrentOrigin();
  // Marks the calling thread as working for `origin` (a worker, before its job runs).
  static void SetThreadOrigin(Origin origin);

  using StringItem = std::shared_ptr<ParamClass<H_Action<std::string>, std::string>>;
  using FloatItem = std::shared_ptr<ParamClass<H_Action<float>, float>>;
  using ObjectItem = std::shared_ptr<ParamClass<H_Action<std::any>, std::any>>;
  using IntItem = std::shared_ptr<ParamClass<H_Action<int>, int>>;
  using TwoIntItem = std::shared_ptr<ParamClass<H_Action<int, int>, int, int>>;

  static MainThreadQueues& Shared();

  void Register(H_Action<> callback);
  void RegisterString(H_Action<std::string> callback, std::string param);
  void RegisterFloat(H_Action<float> callback, float param);
  void RegisterObject(H_Action<std::any> callback, std::any param);
  void RegisterInt(H_Action<int> callback, int param);
  void RegisterTwoInt(H_Action<int, int> callback, int param1, int param2);

  // Main thread: plain, text, float, object, int, two ints. Each queue runs the items it held
  // when its turn came; what they queue runs in the next drain. A callback that throws is
  // logged and the drain goes on with the next one.
  void Drain(const engine::Object* context);
  // Drops everything queued (the world that would have run it is gone).
  void Clear();

 private:
  template <class Item>
  struct Entry {
    Origin origin = kAnyWorld;
    Item item{};
  };
  template <class Item>
  void Push(MpscQueue<Entry<Item>>& queue, std::atomic<int32_t>& flag, Item item);
  template <class Item, class Call>
  void DrainOne(MpscQueue<Entry<Item>>& queue, std::atomic<int32_t>& flag, Origin here,
                const engine::Object* context, Call&& call);

  MpscQueue<Entry<H_Action<>>> mainThreadCallBack;
  std::atomic<int32_t> hasCallBack_Non{0};
  MpscQueue<Entry<StringItem>> mainThread_StringCallBack;
  std::atomic<int32_t> hasCallBack_String{0};
  MpscQueue<Entry<FloatItem>> mainThread_FloatCallBack;
  std::atomic<int32_t> hasCallBack_Float{0};
  MpscQueue<Entry<ObjectItem>> mainThread_ObjectCallBack;
  std::atomic<int32_t> hasCallBack_Object{0};
  MpscQueue<Entry<IntItem>> mainThread_IntCallBack;
  std::atomic<int32_t> hasCallBack_Int{0};
  MpscQueue<Entry<TwoIntItem>> mainThread_TwoIntCallBack;
  std::atomic<int32_t> hasCallBack_TwoInt{0};
};

}  // namespace framework
