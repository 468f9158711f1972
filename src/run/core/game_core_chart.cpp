/*
 * Turns a song's chart text into the point rows of a run. LoadPoint parses and sorts the rows,
 * lets listeners change them, preloads what their types need, feeds the speed changes to the table
 * and finally stores the rows in `points`. The work is spread over frames, and the order counts,
 * since each step uses the rows as the one before left them.
 */
#include <algorithm>

#include "engine/assets/text_asset.h"
#include "engine/core/log.h"
#include "framework/resources/h_object_pool.h"
#include "run/core/game_core.h"
#include "run/core/game_core_statics.h"
#include "run/core/game_setting.h"
#include "run/core/point_setting.h"
#include "run/core/run_core_links.h"
#include "run/core/speed_change_reader.h"
#include "run/presentation/effect_mananger.h"

namespace {
constexpr int kEffectPreloadCount = 10;
constexpr int kEffectPreloadsPerFrame = 3;
}  // namespace

engine::Routine GameCore::LoadPoint(SongItemPtr song) {
  engine::Ref<GameCore> self(this);
  run_links::Links::points().NewPlacedList();
  // Set before the chart is checked, so a song without a chart still becomes the running song.
  currentAuidoItem_ = song;
  if (!song || !song->textAsset) {
    engine::Log::Error("Audio TextAsset is Null:" + (song ? song->disName : std::string()));
    // A song without a chart runs without points and speed changes, never with the last one's.
    points.clear();
    speedChange().Reset();
    co_return;
  }
  pointTextName = song->textAsset->name();
  // Copied before the wait, so parsing a frame later does not depend on the asset's own text.
  const std::string text(song->textAsset->text());
  const int startLine = GameSetting::Instance()->csvStartLine;
  const int startTime = song->startTime;
  co_await engine::NextFrame{};
  if (!self) co_return;

  std::vector<Point> rows = Point::Parsing(text, startLine, startTime, preTimeInt);
  co_await engine::NextFrame{};
  if (!self) co_return;

  // The stable sort keeps rows with the same StartTime in chart order.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Point& a, const Point& b) { return a.StartTime < b.StartTime; });
  co_await engine::NextFrame{};
  if (!self) co_return;

  // Emptied before the listeners and the reader run, so no speed change of the previous song
  // remains.
  speedChange().Reset();
  OnPrePointReaded().Invoke(rows);
  co_await engine::NextFrame{};
  if (!self) co_return;

  SpeedChangeReader speeds(speedChange());
  PointSetting* pointSetting = PointSetting::Instance();
  std::set<int>& cached = cachePoint();
  int effectPreloads = 0;
  for (const Point& row : rows) {
    // A discarded row preloads nothing and changes no speed, but it stays in the list that becomes
    // `points`.
    if (row.discard) continue;
    if (!cached.contains(row.pointType)) {
      bool waitFrame = false;
      if (const PointSettingItem* item = pointSetting->GetItem(row.pointType)) {
        // An empty template path is a type that is never placed: nothing to preload.
        if (item->cacheCount > 0 && !item->prefab.empty())
          HObjectPool::PreloadPrefab(item->prefab, item->cacheCount);
        if (item->PlayEffect >= 0) {
          if (EffectMananger* effects = EffectMananger::Instance())
            effects->PreloadEffect(item->PlayEffect, kEffectPreloadCount);
          // The wait falls on the third, sixth and ninth effect type and so on, which spreads the
          // preloading over frames.
          waitFrame = ++effectPreloads % kEffectPreloadsPerFrame == 0;
        }
      }
      // Entered even when the type has no setting, so it is looked up once. The set is static and
      // outlives the song, so later songs skip these types.
      cached.insert(row.pointType);
      if (waitFrame) {
        co_await engine::NextFrame{};
        if (!self) co_return;
      }
    }
    // Outside the cache test, because each kept row may carry a speed change, not just the first
    // of its type.
    speeds.Read(row, pointTextName);
  }
  // Raised before the move, so changes the listeners make to the rows reach `points`.
  OnPointReaded().Invoke(rows);
  points = std::move(rows);
  // Room for every row's same-line entry, so firing never allocates.
  triggerTime.reserve(points.size());
}
