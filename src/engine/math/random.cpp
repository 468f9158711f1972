/*
 * Keeps one source pointer per thread: Current() returns the installed source, or a thread-local
 * fallback seeded on that thread's first need of it.
 */
#include "engine/math/random.h"

#include <random>

namespace engine {
namespace {

int FreshSeed() {
  std::random_device device;
  return static_cast<int>(device());
}

}  // namespace

RandomSource*& Random::Installed() {
  thread_local RandomSource* installed = nullptr;
  return installed;
}

RandomSource& Random::Current() {
  RandomSource* installed = Installed();
  if (installed) return *installed;
  thread_local RandomSource fallback(FreshSeed());
  return fallback;
}

void Random::SetCurrent(RandomSource* source) { Installed() = source; }

// The old pointer is saved before being overwritten, so nested scopes must end in reverse order.
Random::Scope::Scope(RandomSource& source) : previous_(Installed()) { Installed() = &source; }

Random::Scope::~Scope() { Installed() = previous_; }

}  // namespace engine
