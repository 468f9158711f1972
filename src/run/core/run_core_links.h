#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "progression/songs/song_item.h"
#include "run/core/haptic_type.h"

struct Point;

// What the run core calls in the parts of the run that hang on it: the map, the finish lines,
// the point scheduling, the game flow and the haptics. Each part installs its link when it
// exists (and removes it when it goes); until then the defaults below stand in. Per world; main
// thread only.
namespace run_links {

using SongPtr = std::shared_ptr<SongItem>;

// The map of the current song. Default: no map, flat height table.
class Map {
 public:
  virtual ~Map() = default;
  virtual void LoadMapSetting(std::string_view /*text*/) {}
  virtual void BuildMap(const SongPtr& /*song*/) {}
  virtual void StartLoop() {}
  // Extra road height at distance z.
  virtual float GetYChange(float /*z*/) const { return 0; }
  // False while the map has no segment list: no chart row is placed then.
  virtual bool HasSegmentList() const { return true; }
  // Offers a chart row entering the look-ahead `time` ms ago to the segment whose time span
  // holds it; true when that segment's road placed the point itself. Default: the plain road
  // declines.
  virtual bool BuildPoint(Point& /*row*/, int /*time*/) { return false; }
};

// The finish-line manager. Default: none, so a run's preparation waits for it.
class Finishline {
 public:
  virtual ~Finishline() = default;
  virtual void InitFinishLine(const SongPtr& /*song*/) {}
};

// The point scheduling: placing, firing and recycling the chart's points. Default: nothing
// is placed.
class Points {
 public:
  virtual ~Points() = default;
  // A new, empty list of placed points (the old one is dropped, not recycled).
  virtual void NewPlacedList() {}
  virtual void BuildPoint(int /*ms*/) {}
  virtual void UpdatePoint(int /*ms*/, float /*deltaTime*/) {}
  // Recycles the points queued for recycling, last first, and empties the queue.
  virtual void RecycleWaiting() {}
  // Recycles every placed point, last first.
  virtual void RecycleAll() {}
  // Clears the jump list.
  virtual void ClearJumps() {}
};

// The game flow manager's end-of-run step. Default: does nothing.
class Flow {
 public:
  virtual ~Flow() = default;
  virtual void OnGameFinish() {}
};

// The haptics package. Default: plays nothing.
class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual void Play(HapticType /*type*/) {}
};

// The installed links; an installer passes null to go back to the default. The caller keeps
// ownership and must remove its link before it is destroyed.
struct Links {
  static Map& map();
  static void set_map(Map* link);
  static Finishline* finishline();  // null while no finish-line manager exists
  static void set_finishline(Finishline* link);
  static Points& points();
  static void set_points(Points* link);
  static Flow& flow();
  static void set_flow(Flow* link);
  static Haptics& haptics();
  static void set_haptics(Haptics* link);
};

}  // namespace run_links
