#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/behaviour.h"
#include "framework/core/text_conversion.h"

// On-screen debug labels: one text per key, in the order keys were first logged. The engine
// core has no immediate-mode GUI yet; `Lines` gives the labels top to bottom for whatever draws.
class DbgManagerOnGUI : public engine::Behaviour {
  ENGINE_OBJECT(DbgManagerOnGUI, engine::Behaviour)

  template <class T>
  void Log(const std::string& key, const T& log) {
    std::string text = framework::ToText(log);
    for (auto& entry : logDic) {
      if (entry.first == key) {
        entry.second = std::move(text);
        return;
      }
    }
    logDic.emplace_back(key, std::move(text));
  }

  std::vector<std::string> Lines() const;

  std::vector<std::pair<std::string, std::string>> logDic;
};
