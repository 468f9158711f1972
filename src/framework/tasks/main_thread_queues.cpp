#include "framework/tasks/main_thread_queues.h"

#include "framework/tasks/guarded_call.h"

namespace framework {

MainThreadQueues& MainThreadQueues::Shared() {
  static MainThreadQueues queues;
  return queues;
}

void MainThreadQueues::Register(H_Action<> callback) {
  mainThreadCallBack.Push(std::move(callback));
  hasCallBack_Non.exchange(1);
}

void MainThreadQueues::RegisterString(H_Action<std::string> callback, std::string param) {
  mainThread_StringCallBack.Push(
      std::make_shared<ParamClass<H_Action<std::string>, std::string>>(std::move(callback), std::move(param)));
  hasCallBack_String.exchange(1);
}

void MainThreadQueues::RegisterFloat(H_Action<float> callback, float param) {
  mainThread_FloatCallBack.Push(std::make_shared<ParamClass<H_Action<float>, float>>(std::move(callback), param));
  hasCallBack_Float.exchange(1);
}

void MainThreadQueues::RegisterObject(H_Action<std::any> callback, std::any param) {
  mainThread_ObjectCallBack.Push(
      std::make_shared<ParamClass<H_Action<std::any>, std::any>>(std::move(callback), std::move(param)));
  hasCallBack_Object.exchange(1);
}

void MainThreadQueues::RegisterInt(H_Action<int> callback, int param) {
  mainThread_IntCallBack.Push(std::make_shared<ParamClass<H_Action<int>, int>>(std::move(callback), param));
  hasCallBack_Int.exchange(1);
}

void MainThreadQueues::RegisterTwoInt(H_Action<int, int> callback, int param1, int param2) {
  mainThread_TwoIntCallBack.Push(
      std::make_shared<ParamClass<H_Action<int, int>, int, int>>(std::move(callback), param1, param2));
  hasCallBack_TwoInt.exchange(1);
}

template <class Item, class Call>
void MainThreadQueues::DrainOne(MpscQueue<Item>& queue, std::atomic<int32_t>& flag,
                                const engine::Object* context, Call&& call) {
  if (flag.load(std::memory_order_acquire) != 1) return;
  flag.exchange(0);
  Item item;
  while (queue.TryPop(item)) GuardedCall(context, "main-thread callback", [&] { call(item); });
}

void MainThreadQueues::Drain(const engine::Object* context) {
  DrainOne(mainThreadCallBack, hasCallBack_Non, context, [](H_Action<>& cb) {
    if (cb) cb();
  });
  DrainOne(mainThread_StringCallBack, hasCallBack_String, context, [](StringItem& i) {
    if (i && i->t1) i->t1(i->t2);
  });
  DrainOne(mainThread_FloatCallBack, hasCallBack_Float, context, [](FloatItem& i) {
    if (i && i->t1) i->t1(i->t2);
  });
  DrainOne(mainThread_ObjectCallBack, hasCallBack_Object, context, [](ObjectItem& i) {
    if (i && i->t1) i->t1(i->t2);
  });
  DrainOne(mainThread_IntCallBack, hasCallBack_Int, context, [](IntItem& i) {
    if (i && i->t1) i->t1(i->t2);
  });
  DrainOne(mainThread_TwoIntCallBack, hasCallBack_TwoInt, context, [](TwoIntItem& i) {
    if (i && i->t1) i->t1(i->t2, i->t3);
  });
}

void MainThreadQueues::Clear() {
  hasCallBack_Non.exchange(0);
  hasCallBack_String.exchange(0);
  hasCallBack_Float.exchange(0);
  hasCallBack_Object.exchange(0);
  hasCallBack_Int.exchange(0);
  hasCallBack_TwoInt.exchange(0);
  { H_Action<> x; while (mainThreadCallBack.TryPop(x)) {} }
  { StringItem x; while (mainThread_StringCallBack.TryPop(x)) {} }
  { FloatItem x; while (mainThread_FloatCallBack.TryPop(x)) {} }
  { ObjectItem x; while (mainThread_ObjectCallBack.TryPop(x)) {} }
  { IntItem x; while (mainThread_IntCallBack.TryPop(x)) {} }
  { TwoIntItem x; while (mainThread_TwoIntCallBack.TryPop(x)) {} }
}

}  // namespace framework
