/*
 * Shared support for tests that drive the UI through real frames. UITest fixes the screen size and
 * switches the input system to scripted pointers. Tests then build canvases and rects with its
 * Make helpers, and Tap and Drag queue pointer changes and step the world so that the UI handles
 * them. TestCamera maps between world and screen without perspective, while TextWidth and Near
 * give expected text widths and tolerant vector comparisons.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/app/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_camera.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/events/graphic_raycaster.h"
#include "engine/ui/events/scripted_pointer_source.h"
#include "engine/ui/events/ui_input_system.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/font.h"
#include "support/engine_fixture.h"

namespace uitest {

using namespace engine;

// Width of `text` set on one line in the default font at `size`: the glyphs' advances and the
// kerning between neighbours.
inline float TextWidth(const std::string& text, float size = 20) {
  const Font& font = *Font::GetDefault();
  std::vector<GlyphInfo> glyphs;
  for (char32_t c : DecodeUtf8(text)) glyphs.push_back(font.Glyph(c, size, false));
  float width = 0;
  // Kerning belongs to a pair, so the last glyph adds its advance alone: three glyphs give three
  // advances and two kernings. Empty text gives 0.
  for (size_t i = 0; i < glyphs.size(); ++i)
    width += glyphs[i].advance +
             (i + 1 < glyphs.size() ? font.Kerning(glyphs[i].key, glyphs[i + 1].key, size) : 0.0f);
  return width;
}

// The tolerance holds for each axis separately, not for the distance between the points.
inline ::testing::AssertionResult Near(Vector2 a, Vector2 b, float tol = 1e-3f) {
  if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " vs " << b;
}
inline ::testing::AssertionResult Near(Vector3 a, Vector3 b, float tol = 1e-3f) {
  if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " vs " << b;
}

// An orthographic camera looking down +z from its transform; `orthoSize` world units from the
// screen's centre to its top edge.
class TestCamera : public Component, public ICanvasCamera {
  ENGINE_OBJECT(TestCamera, Component)
  int mask = ~0;
  float orthoSize = 960;

  // The visible height is twice orthoSize. With the default 960 and a 1920 pixel high screen this
  // is 2 * 960 / 1920 = 1 unit per pixel.
  float UnitsPerPixel() const { return 2 * orthoSize / static_cast<float>(Screen::height()); }
  // The camera's own position lands on the screen's centre; z stays the local depth in world units
  // and is not scaled.
  Vector3 WorldToScreenPoint(const Vector3& w) const override {
    Vector3 l = transform()->InverseTransformPoint(w);
    float u = UnitsPerPixel();
    return Vector3(l.x / u + Screen::width() * 0.5f, l.y / u + Screen::height() * 0.5f, l.z);
  }
  // Exact inverse of WorldToScreenPoint, so s.z must be a depth in front of the camera, not a
  // pixel value.
  Vector3 ScreenToWorldPoint(const Vector3& s) const override {
    float u = UnitsPerPixel();
    return transform()->TransformPoint(
        Vector3((s.x - Screen::width() * 0.5f) * u, (s.y - Screen::height() * 0.5f) * u, s.z));
  }
  // Rays start at local depth 0 and all share the camera's forward direction, as an orthographic
  // view needs.
  Ray ScreenPointToRay(const Vector2& s) const override {
    return Ray(ScreenToWorldPoint(Vector3(s.x, s.y, 0)),
               transform()->rotation() * Vector3::forward());
  }
  Quaternion cameraRotation() const override { return transform()->rotation(); }
  int cullingMask() const override { return mask; }
};

// A world with the UI's frame systems and a scripted pointer source.
class UITest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Tests write pointer positions as pixels of this size, with the centre at (540, 960).
    Screen::SetResolution(1080, 1920);
    pointers = &UIInputSystem::Get().UseScriptedPointers();
  }

  Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    GameObject* go = GameObject::New(name);
    go->set_layer(5);
    Canvas* c = go->AddComponent<Canvas>();
    c->set_sortingOrder(sortingOrder);
    go->AddComponent<GraphicRaycaster>();
    return c;
  }

  EventSystem* MakeEventSystem() {
    return GameObject::New("EventSystem")->AddComponent<EventSystem>();
  }

  // A rect under `parent` at `pos` (anchored at the parent's centre) of `size`.
  RectTransform* MakeRect(const std::string& name, Component* parent, Vector2 pos = {0, 0},
                          Vector2 size = {100, 100}) {
    GameObject* go = GameObject::New(name);
    go->set_layer(5);
    RectTransform* rt = go->AddComponent<RectTransform>();
    // Without a parent the rect stays a root object. Position and size are set after parenting, so
    // they apply relative to the new parent.
    if (parent) rt->SetParent(parent->transform(), false);
    rt->set_anchoredPosition(pos);
    rt->set_sizeDelta(size);
    return rt;
  }

  Image* MakeImage(const std::string& name, Component* parent, Vector2 pos = {0, 0},
                   Vector2 size = {100, 100}) {
    RectTransform* rt = MakeRect(name, parent, pos, size);
    return rt->gameObject()->AddComponent<Image>();
  }

  // Screen position of a rect's centre on an overlay canvas.
  static Vector2 CenterOf(const RectTransform* rt) {
    // Corners 0 and 2 are diagonal, so their mean is the centre whatever the pivot.
    auto c = rt->GetWorldCorners();
    return Vector2((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
  }
  static Vector2 CenterOf(const Component* c) {
    // The cast is unchecked: the component must sit on an object with a RectTransform.
    return CenterOf(static_cast<const RectTransform*>(c->transform()));
  }

  // Press and release get a frame each, so the UI sees the pointer held down before it goes up.
  void Tap(Vector2 p, int id = 0) {
    pointers->Press(id, p);
    Step();
    pointers->Release(id);
    Step();
  }

  // Presses at `from`, moves to `to` in `steps` frames, releases there.
  void Drag(Vector2 from, Vector2 to, int steps, int id = 0) {
    pointers->Press(id, from);
    Step();
    // Starts at 1 because the press already stands at `from`, and the last round lands on `to`.
    // From x 440 to 640 in 4 steps the pointer visits 490, 540, 590 and 640. With 0 steps it is
    // released at `from`.
    for (int i = 1; i <= steps; ++i) {
      pointers->MoveTo(id,
                       Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
      Step();
    }
    pointers->Release(id);
    Step();
  }

  // Returns the first raycast hit, or null when there is no current event system or nothing lies
  // under the point.
  GameObject* TopHit(Vector2 p) {
    EventSystem* es = EventSystem::current();
    if (!es) return nullptr;
    PointerEventData data(es);
    data.position = p;
    std::vector<RaycastResult> hits;
    es->RaycastAll(data, hits);
    return hits.empty() ? nullptr : hits.front().gameObject.get();
  }

  // Borrowed from the input system and set in SetUp; null before that.
  ScriptedPointerSource* pointers = nullptr;
};

}  // namespace uitest
