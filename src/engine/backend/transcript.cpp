/*
 * Keeps the record as a system of the current world, so each world has its own lines and output.
 * Line stores the text, then writes a stamped copy to the file if one is open, else to standard
 * output when echo is on.
 */
#include "engine/backend/transcript.h"

#include <cstdio>
#include <iostream>

#include "engine/scene/world.h"

namespace engine {
namespace {
Transcript& Sys() { return World::Current().System<Transcript>(); }
}  // namespace

void Transcript::Line(const std::string& text) {
  World* w = World::CurrentOrNull();
  // Without a current world the line is dropped.
  if (!w) return;
  Transcript& t = w->System<Transcript>();
  char stamp[48];
  std::snprintf(stamp, sizeof stamp, "[%6d %9.3f] ", w->time().frameCount, w->time().unscaledTime);
  std::string line = stamp + text;
  // Stored without the stamp, so readers of Lines() can compare plain text.
  t.lines_.push_back(text);
  if (t.file_) {
    *t.file_ << line << '\n';
    // Flushed per line, so a crash does not lose what was written.
    t.file_->flush();
  } else if (t.echo_) {
    std::cout << line << '\n';
  }
}

bool Transcript::OpenFile(const std::string& path) {
  auto f = std::make_unique<std::ofstream>(path, std::ios::trunc);
  // On failure the previous output stays in use.
  if (!*f) return false;
  Sys().file_ = std::move(f);
  return true;
}

void Transcript::SetEcho(bool toStdout) { Sys().echo_ = toStdout; }
const std::vector<std::string>& Transcript::Lines() { return Sys().lines_; }

}  // namespace engine
