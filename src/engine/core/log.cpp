/*
 * Sends each message to stderr, when echo is on, and then to the registered listeners. One shared
 * state holds the listeners behind a mutex, while the echo flag is atomic and needs no lock.
 * LogCapture is itself a listener that stores entries under its own mutex, so one thread can read
 * them while others log.
 */
#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <map>

#include "engine/core/object.h"

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  // Ordered by id, and ids count upwards, so listeners run in the order they were added.
  std::map<int, Log::Listener> listeners;
  int nextId = 1;
  std::atomic<bool> echo{true};
};

// Built on first use, so code that logs during static initialisation, such as type registration,
// finds it ready.
LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogType type) {
  switch (type) {
    case LogType::Warning: return "[warning] ";
    case LogType::Error: return "[error] ";
    default: return "";
  }
}

}  // namespace

void Log::Info(std::string_view m, const Object* c) { Write(LogType::Info, m, c); }
void Log::Warning(std::string_view m, const Object* c) { Write(LogType::Warning, m, c); }
void Log::Error(std::string_view m, const Object* c) { Write(LogType::Error, m, c); }

void Log::Write(LogType type, std::string_view message, const Object* context) {
  // Keeps the id, not the pointer, so a stored entry does not depend on the context object's
  // lifetime.
  LogEntry entry{type, std::string(message), context ? context->GetInstanceID() : 0};
  LogState& s = State();
  if (s.echo.load(std::memory_order_relaxed)) {
    std::fprintf(stderr, "%s%s\n", Prefix(type), entry.message.c_str());
  }
  // Listeners are copied under the lock and called after its release: the mutex is not recursive,
  // so a listener that logs or changes the listeners would otherwise deadlock.
  std::vector<Listener> listeners;
  {
    std::lock_guard lock(s.mutex);
    listeners.reserve(s.listeners.size());
    for (auto& [id, l] : s.listeners) listeners.push_back(l);
  }
  for (auto& l : listeners) l(entry);
}

void Log::SetEcho(bool echo) { State().echo = echo; }
bool Log::Echo() { return State().echo; }

int Log::AddListener(Listener listener) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.listeners.emplace(id, std::move(listener));
  return id;
}

void Log::RemoveListener(int id) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.listeners.erase(id);
}

LogCapture::LogCapture() {
  listenerId_ = Log::AddListener([this](const LogEntry& e) {
    std::lock_guard lock(mutex_);
    entries_.push_back(e);
  });
}

LogCapture::~LogCapture() { Log::RemoveListener(listenerId_); }

// Returns a copy, since a reference would be read outside the lock.
std::vector<LogEntry> LogCapture::Entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

std::vector<std::string> LogCapture::Messages(LogType type) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (auto& e : entries_)
    if (e.type == type) out.push_back(e.message);
  return out;
}

bool LogCapture::Contains(std::string_view text) const {
  std::lock_guard lock(mutex_);
  for (auto& e : entries_)
    if (e.message.find(text) != std::string::npos) return true;
  return false;
}

bool LogCapture::Contains(LogType type, std::string_view text) const {
  std::lock_guard lock(mutex_);
  for (auto& e : entries_)
    if (e.type == type && e.message.find(text) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(LogType type) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  // The comparison adds 1 for a match and 0 otherwise.
  for (auto& e : entries_) n += e.type == type;
  return n;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace engine
