#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/behaviour.h"
#include "framework/core/text_conversion.h"

// On-screen debug labels: one text per key, in the order keys were first logged, drawn top to
// bottom in each debug GUI pass.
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
  // The debug GUI pass only runs once something asks for it; the labels need it even in a
  // scene without a camera.
  void Awake() override;
  void OnGUI();
  static void RegisterMethods(engine::MethodTable& t) { t.Add("OnGUI", &DbgManagerOnGUI::OnGUI); }

  static constexpr float kLineHeight = 20.0f;

  std::vector<std::pair<std::string, std::string>> logDic;
};
