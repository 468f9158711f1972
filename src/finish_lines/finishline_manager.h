#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "finish_lines/finishline_base.h"
#include "finish_lines/finishline_item.h"
#include "run/core/run_core_links.h"
#include "run/map/map_links.h"

// Installs the finish line of a song by key from its table, with the saved "SwitchFL"
// override and the "Common" fallback. It is the run core's and the map's finish-line link:
// both are installed when it wakes and removed when it goes.
class FinishlineManager : public engine::Behaviour,
                          public run_links::Finishline,
                          public map_links::Finishline {
  ENGINE_OBJECT(FinishlineManager, engine::Behaviour)

 public:
  static constexpr const char* kCommonKey = "Common";

  // The manager that woke last; null once it is destroyed.
  static FinishlineManager* Instance();
  // Read and written by nothing.
  static std::string& OverrideFinishlineKey();

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

  // Installs the song's finish line, keeping the installed one when the key is the same.
  void InitFinishLine(const run_links::SongPtr& song) override;
  // Clears and destroys the installed finish line, if any.
  void Clear();
  std::optional<int> CurrentFinishlineAddTime() const override;

  std::vector<FinishlineItem> finishlineList;
  std::map<std::string, FinishlineItem> finishlineDict;
  std::string currentKey;
  engine::Ref<FinishlineBase> currentFinishline;

 private:
  // The key of the song's finish line: the override, else the row's key, else "Common".
  static std::string KeyFor(const SongItem* song);
  // Hands an unbroken finish straight to the score board when no finish line could be made.
  void HandOverWithoutFinishline();
};
