#pragma once
#include "engine/scene/behaviour.h"
#include "run/core/run_core_links.h"

// Makes MapCore the run core's map while it exists: on the run-core object, it installs the
// link when it wakes and removes it when it goes.
class MapCoreLink : public engine::Behaviour {
  ENGINE_OBJECT(MapCoreLink, engine::Behaviour)

 public:
  void Awake() override;
  void OnDestroy() override;

 private:
  class Link : public run_links::Map {
   public:
    void LoadMapSetting(std::string_view text) override;
    void BuildMap(const run_links::SongPtr& song) override;
    void StartLoop() override;
    float GetYChange(float z) const override;
    bool HasSegmentList() const override;
    bool BuildPoint(Point& row, int time) override;
  };

  Link link_;
};
