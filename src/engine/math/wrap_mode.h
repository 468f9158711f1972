#pragma once

namespace engine {

// What a curve or clip does outside its keyed time range. The values match the familiar
// serialized ones so imported data keeps its meaning.
enum class WrapMode {
  Default = 0,  // treated as ClampForever
  Once = 1,
  Loop = 2,
  PingPong = 4,
  ClampForever = 8,
};

}  // namespace engine
