/*
 * Carries callbacks from any thread to the thread that drains them, each stamped with the world it
 * was queued for. The Register methods make one item of a callback and its arguments and go
 * through Push, which appends it and then raises that queue's flag. Drain takes the six queues in
 * turn through DrainOne, which drops items stamped for another world and runs the rest behind
 * GuardedCall. Stamps come from CurrentOrigin, so a worker has to call SetThreadOrigin before it
 * registers anything, or its items may run in whichever world drains next.
 */
#include "framework/tasks/main_thread_queues.h"

#include "framework/core/world_local.h"
#include "framework/tasks/guarded_call.h"

namespace framework {
namespace {
std::atomic<MainThreadQueues::Origin> g_lastOrigin{MainThreadQueues::kAnyWorld};
// Stays set until the thread calls SetThreadOrigin again, so a thread reused for another world's
// job has to be marked anew.
thread_local MainThreadQueues::Origin t_workerOrigin = MainThreadQueues::kAnyWorld;

// Numbered on first use, so every world of the process has its own number.
struct WorldOrigin {
  // fetch_add returns the value before the addition, hence the + 1: from 0 the first world gets 1
  // and the next 2, so no world gets the 0 of kAnyWorld.
  MainThreadQueues::Origin id = g_lastOrigin.fetch_add(1) + 1;
};
}  // namespace

MainThreadQueues& MainThreadQueues::Shared() {
  static MainThreadQueues queues;
  return queues;
}

MainThreadQueues::Origin MainThreadQueues::CurrentOrigin() {
  // A number set on the thread wins over its current world. Drain asks here too, so a draining
  // thread that was given an origin filters by that number.
  if (t_workerOrigin != kAnyWorld) return t_workerOrigin;
  WorldOrigin* world = WorldLocalOrNull<WorldOrigin>();
  return world ? world->id : kAnyWorld;
}

void MainThreadQueues::SetThreadOrigin(Origin origin) { t_workerOrigin = origin; }

template <class Item>
void MainThreadQueues::Push(MpscQueue<Entry<Item>>& queue, std::atomic<int32_t>& flag, Item item) {
  // The item goes in before the flag goes up. The other way round, a drain could clear the flag,
  // find nothing, and leave the item waiting until something else is pushed to the same queue.
  queue.Push(Entry<Item>{CurrentOrigin(), std::move(item)});
  flag.exchange(1);
}

void MainThreadQueues::Register(H_Action<> callback) {
  Push(mainThreadCallBack, hasCallBack_Non, std::move(callback));
}

void MainThreadQueues::RegisterString(H_Action<std::string> callback, std::string param) {
  Push(mainThread_StringCallBack, hasCallBack_String,
       std::make_shared<ParamClass<H_Action<std::string>, std::string>>(std::move(callback),
                                                                        std::move(param)));
}

void MainThreadQueues::RegisterFloat(H_Action<float> callback, float param) {
  Push(mainThread_FloatCallBack, hasCallBack_Float,
       std::make_shared<ParamClass<H_Action<float>, float>>(std::move(callback), param));
}

void MainThreadQueues::RegisterObject(H_Action<std::any> callback, std::any param) {
  Push(mainThread_ObjectCallBack, hasCallBack_Object,
       std::make_shared<ParamClass<H_Action<std::any>, std::any>>(std::move(callback),
                                                                  std::move(param)));
}

void MainThreadQueues::RegisterInt(H_Action<int> callback, int param) {
  Push(mainThread_IntCallBack, hasCallBack_Int,
       std::make_shared<ParamClass<H_Action<int>, int>>(std::move(callback), param));
}

void MainThreadQueues::RegisterTwoInt(H_Action<int, int> callback, int param1, int param2) {
  Push(mainThread_TwoIntCallBack, hasCallBack_TwoInt,
       std::make_shared<ParamClass<H_Action<int, int>, int, int>>(std::move(callback), param1,
                                                                  param2));
}

// The flag is cleared before the end is marked: a producer whose flag set came before the clear
// pushed before the mark, and one after it leaves the flag set for the next drain.
template <class Item, class Call>
void MainThreadQueues::DrainOne(MpscQueue<Entry<Item>>& queue, std::atomic<int32_t>& flag,
                                Origin here, const engine::Object* context, Call&& call) {
  if (flag.load(std::memory_order_acquire) != 1) return;
  flag.exchange(0);
  const auto end = queue.End();
  Entry<Item> entry;
  // The mark keeps a callback that registers itself again from looping here. The pop can also stop
  // short of the mark, at a node its producer has not linked yet; that producer raises the flag
  // after linking, so a later drain takes the rest.
  while (queue.TryPopUpTo(entry, end)) {
    if (entry.origin != kAnyWorld && entry.origin != here) continue;  // an ended world's
    GuardedCall(context, "main-thread callback", [&] { call(entry.item); });
  }
}

void MainThreadQueues::Drain(const engine::Object* context) {
  const Origin here = CurrentOrigin();
  // Order holds only within one queue: a string callback registered before a plain one still runs
  // after it. A plain callback that registers a string one gets it run in this same Drain, because
  // the string queue's end is marked later; the reverse waits for the next Drain.
  DrainOne(mainThreadCallBack, hasCallBack_Non, here, context, [](H_Action<>& cb) {
    if (cb) cb();
  });
  DrainOne(mainThread_StringCallBack, hasCallBack_String, here, context, [](StringItem& i) {
    if (i && i->t1) i->t1(i->t2);
  });
  DrainOne(mainThread_FloatCallBack, hasCallBack_Float, here, context, [](FloatItem& i) {
    if (i && i->t1) i->t1(i->t2);
  });
  DrainOne(mainThread_ObjectCallBack, hasCallBack_Object, here, context, [](ObjectItem& i) {
    if (i && i->t1) i->t1(i->t2);
  });
  DrainOne(mainThread_IntCallBack, hasCallBack_Int, here, context, [](IntItem& i) {
    if (i && i->t1) i->t1(i->t2);
  });
  DrainOne(mainThread_TwoIntCallBack, hasCallBack_TwoInt, here, context, [](TwoIntItem& i) {
    if (i && i->t1) i->t1(i->t2, i->t3);
  });
}

void MainThreadQueues::Clear() {
  // Flags go down before the queues are emptied. In the reverse order, an item pushed in between
  // would have its flag wiped and be stranded. As TryPop is for the consumer thread only, so is
  // Clear.
  hasCallBack_Non.exchange(0);
  hasCallBack_String.exchange(0);
  hasCallBack_Float.exchange(0);
  hasCallBack_Object.exchange(0);
  hasCallBack_Int.exchange(0);
  hasCallBack_TwoInt.exchange(0);
  auto drop = [](auto& queue) {
    typename std::remove_reference_t<decltype(queue)>::value_type entry;
    while (queue.TryPop(entry)) {
    }
  };
  drop(mainThreadCallBack);
  drop(mainThread_StringCallBack);
  drop(mainThread_FloatCallBack);
  drop(mainThread_ObjectCallBack);
  drop(mainThread_IntCallBack);
  drop(mainThread_TwoIntCallBack);
}

}  // namespace framework
