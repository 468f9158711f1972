/*
 * Adds object builders to ControlsTest for the display component tests. UI objects get a
 * RectTransform and a fixed height of 40, plain ones keep an ordinary transform, and a component
 * under test can tell the two apart. Sprites are created in the fixture's world.
 */
#pragma once
#include <string>

#include "controls_fixture.h"
#include "engine/assets/sprite.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"

namespace uicontrols_test {

// Builds the plain and UI objects the display components sit on.
class SwitchesTest : public ControlsTest {
 protected:
  static engine::GameObject* NewUI(const std::string& name, engine::Transform* parent = nullptr,
                                   float width = 100) {
    engine::GameObject* go = engine::GameObject::New(name);
    engine::RectTransform* rect = engine::EnsureRectTransform(go);
    // The size is set after parenting, so it is the last word on the rect's dimensions.
    if (parent) rect->SetParent(parent, false);
    rect->set_sizeDelta({width, 40});
    return go;
  }
  static engine::GameObject* NewPlain(const std::string& name,
                                      engine::Transform* parent = nullptr) {
    engine::GameObject* go = engine::GameObject::New(name);
    if (parent) go->transform()->SetParent(parent, false);
    return go;
  }
  engine::Sprite* NewSprite(const std::string& name) {
    auto* sprite = world->CreateObject<engine::Sprite>();
    sprite->set_name(name);
    return sprite;
  }
};

}  // namespace uicontrols_test
