#pragma once
// Scene helpers for the run scene's dressing: objects whose components get their fields
// before they wake, materials with chosen colour properties, and a content pack of the
// test's own.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/app_state.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "support/content_pack.h"
#include "support/engine_fixture.h"

namespace presentation_test {

class PresentationTest : public testing_support::EngineTest {
 protected:
  static constexpr double kDt = 0.125;

  // An inactive object: add components, set their fields, then Wake().
  engine::GameObject* Asleep(const std::string& name) {
    engine::GameObject* go = engine::GameObject::New(name);
    go->SetActive(false);
    return go;
  }
  static void Wake(engine::GameObject* go) { go->SetActive(true); }

  // A material without a shader that has exactly the given colour properties.
  static engine::Material* MaterialWith(
      const std::vector<std::pair<std::string, engine::Color>>& colors,
      const std::string& name = "Mat") {
    engine::Material* m = engine::Material::Create(static_cast<engine::Shader*>(nullptr));
    m->set_name(name);
    for (const auto& [property, color] : colors) m->SetColor(property, color);
    return m;
  }
  static engine::MeshRenderer* RendererWith(engine::GameObject* go, engine::Material* m) {
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->set_sharedMaterial(m);
    return r;
  }

  void Frames(int n) { Step(n, kDt); }

  void UsePack() {
    pack_ = dataDir / "pack";
    testing_support::UseContentPack(pack_);
  }
  // `resource` is relative to Resources.
  void Write(const std::string& resource, const std::string& text) {
    testing_support::WriteResource(pack_, resource, text);
  }

  std::filesystem::path pack_;
};

// Channel-wise closeness of two colours.
inline ::testing::AssertionResult Near(const engine::Color& a, const engine::Color& b,
                                       float eps = 1e-4f) {
  if (std::abs(a.r - b.r) <= eps && std::abs(a.g - b.g) <= eps && std::abs(a.b - b.b) <= eps &&
      std::abs(a.a - b.a) <= eps)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ") vs (" << b.r << ", "
         << b.g << ", " << b.b << ", " << b.a << ")";
}

}  // namespace presentation_test
