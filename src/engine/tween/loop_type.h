#pragma once

namespace engine {

// What a tween does at the end of a loop: start over, turn round, or carry on from where
// it ended (each loop adds the change once more).
enum class LoopType { Restart, Yoyo, Incremental };

}  // namespace engine
