// Cost of a recycling list scrolled by inertia: per-frame cost and live cells must not depend
// on the number of rows.
#include <benchmark/benchmark.h>

#include <any>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/events/event_data.h"
#include "engine/ui/layout/content_size_fitter.h"
#include "engine/ui/layout/vertical_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "framework/resources/h_resource_manager.h"
#include "ui/lists/cyclane_vertical_rect.h"
#include "ui/lists/list_owner.h"

namespace {

// Builds a list widget by hand, without asset files, and drags it through a fixed number of frames
// for two very different row counts. The row template goes into the resource cache under a key,
// the list is told that key, and a stub owner stands in for the window that would open it. Each
// iteration gets a fresh world, with building and teardown outside the timing. The counters report
// the cells left alive and the time per frame, which can then be compared between row counts.
constexpr double kStep = 1.0 / 60.0;
constexpr const char* kRow = "Bench/Row";

// Keeps only the open callback, the one the benchmark fires by hand; close registrations are
// dropped. The fixed ids 1 and 2 suffice because unregistering does nothing.
class BenchOwner : public engine::Behaviour, public IListOwner {
  ENGINE_OBJECT(BenchOwner, engine::Behaviour)
  Rank ownerRank() const override { return Rank::Widget; }
  int RegisterOwnerOpen(H_Action<> cb) override { open = cb; return 1; }
  int RegisterOwnerClose(H_Action<>) override { return 2; }
  void UnregisterOwnerOpen(int) override {}
  void UnregisterOwnerClose(int) override {}
  H_Action<> open;
};
ENGINE_REGISTER(BenchOwner);

engine::RectTransform* NewRect(const char* name, engine::Transform* parent, engine::Vector2 size) {
  engine::RectTransform* rt = engine::EnsureRectTransform(engine::GameObject::New(name));
  if (parent) rt->SetParent(parent, false);
  rt->set_sizeDelta(size);
  return rt;
}

// Needs a living world, since the objects are created without naming one. The order matters:
// template in the cache, list initialised, owner opened, and only then the row count and the fill.
CyclaneVerticalRect* BuildList(int rows) {
  engine::RectTransform* cell = NewRect("Row", nullptr, {400, 50});
  // The template itself is not a row, so it stays inactive.
  cell->gameObject()->SetActive(false);
  HResourceManager::AddResoucrceCache(kRow, cell->gameObject());
  engine::RectTransform* root = NewRect("Widget", nullptr, {400, 600});
  auto* owner = root->gameObject()->AddComponent<BenchOwner>();
  engine::RectTransform* listRect = NewRect("List", root, {400, 600});
  engine::RectTransform* content = NewRect("Content", listRect, {0, 0});
  // Anchored along the top edge with its pivot there, the content stretches to the list's width
  // and grows downwards as rows are added.
  content->set_anchorMin({0, 1});
  content->set_anchorMax({1, 1});
  content->set_pivot({0.5f, 1});
  auto* group = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  // With height control and expansion off, the rows keep their own height of 50, which the scroll
  // distance is reckoned in.
  group->set_childControlHeight(false);
  group->set_childForceExpandHeight(false);
  content->gameObject()->AddComponent<engine::ContentSizeFitter>()->set_verticalFit(engine::FitMode::PreferredSize);
  auto* list = listRect->gameObject()->AddComponent<CyclaneVerticalRect>();
  list->m_Content = content;
  // No edge limits the movement, so the drag is not held back at the ends of the list.
  list->m_MovementType = engine::MovementType::Unrestricted;
  list->prefabSource.prefabName = kRow;
  list->Init(std::any{}, false, nullptr);
  // The callback is empty until the list has registered with its owner, so this call must come
  // after Init.
  owner->open();
  list->totalCount = rows;
  list->RefillCells(0, true);
  return list;
}

// A 600-frame drag at 2,000 units per second: 400 rows pass the viewport.
void BM_RecyclingListScroll(benchmark::State& state) {
  engine::Log::SetEcho(false);
  const int rows = static_cast<int>(state.range(0));
  int liveCells = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A new world per iteration makes each drag start from row 0 again.
    auto world = std::make_unique<engine::World>();
    CyclaneVerticalRect* list = BuildList(rows);
    world->Frame(kStep);
    state.ResumeTiming();
    engine::PointerEventData drag;
    drag.button = engine::PointerButton::Left;
    list->OnBeginDrag(drag);
    for (int frame = 0; frame < 600; ++frame) {
      // About 33.3 units a frame, two thirds of a row. The whole drag covers 20,000 units, so even
      // the 1,000-row list, 50,000 units long, does not reach its end.
      drag.position.y += 2000 * static_cast<float>(kStep);
      list->OnDrag(drag);
      world->Frame(kStep);
    }
    list->OnEndDrag(drag);
    state.PauseTiming();
    // Must be read before the world is reset, because the list goes with it.
    liveCells = list->GetChildCount();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["rows"] = rows;
  state.counters["live_cells"] = liveCells;
  // An inverted rate is time divided by count: 0.6 s over 2 iterations of 600 frames shows as
  // 0.0005 s per frame.
  state.counters["seconds_per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * 600,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RecyclingListScroll)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
