#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/world.h"
#include "engine/scene/world_system.h"

namespace testing_support {

// What happened in a test world, in order. Components and systems of a test write to it through
// Note(), so that even Awake (which runs before a caller can set fields) can be observed.
class Journal : public engine::WorldSystem {
 public:
  std::vector<std::string> lines;
};

inline Journal& WorldJournal() { return engine::World::Current().System<Journal>(); }
inline void Note(std::string line) { WorldJournal().lines.push_back(std::move(line)); }

}  // namespace testing_support
