/*
 * Covers the debugging aids of the renderer: screenshots, reading pixels back, debug lines and the
 * immediate GUI pass. Pictures are checked by decoding the written PNG with libpng or by sampling
 * a texture. For the GUI, two small probe components record when their OnGUI is called, and the
 * tests step frames and compare counts, recorded labels and call order. Both probes hand OnGUI to
 * the method table by name.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/screen.h"
#include "engine/assets/texture2d.h"
#include "engine/math/math_test_util.h"
#include "engine/render/camera.h"
#include "engine/render/debug_draw.h"
#include "engine/render/gui.h"
#include "engine/render/read_pixels.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen_capture.h"
#include "engine/scene/game_object.h"
#include "support/engine_fixture.h"

namespace engine {

// Draws a frame counter with the debug GUI.
class DebugGuiProbe : public Behaviour {
  ENGINE_OBJECT(DebugGuiProbe, Behaviour)
  void OnGUI() { GUI::Label(Rect(10, 10, 200, 20), "frame " + std::to_string(++frames)); }
  static void RegisterMethods(MethodTable& t) { t.Add("OnGUI", &DebugGuiProbe::OnGUI); }
  // Raised before the text is built, so the first label reads "frame 1" and the count equals the
  // number of calls.
  int frames = 0;
};
ENGINE_REGISTER(DebugGuiProbe);

// Notes its object's name when its OnGUI runs, and may destroy another component then.
class GuiOrderProbe : public Behaviour {
  ENGINE_OBJECT(GuiOrderProbe, Behaviour)
  void OnGUI() {
    calls->push_back(gameObject()->name());
    // The exchange empties the field before the destroy, so a later frame does not try to destroy
    // the same component again.
    if (victim) Object::DestroyImmediate(std::exchange(victim, nullptr));
  }
  static void RegisterMethods(MethodTable& t) { t.Add("OnGUI", &GuiOrderProbe::OnGUI); }
  // Must point at a list before the first GUI pass, since OnGUI writes to it unchecked.
  std::vector<std::string>* calls = nullptr;
  Component* victim = nullptr;
};
ENGINE_REGISTER(GuiOrderProbe);

namespace {

using mathtest::Near;

class DebugServicesTest : public testing_support::EngineTest {
 protected:
  Camera* MainCamera(Color background) {
    GameObject* go = GameObject::New("Main Camera");
    go->set_tag("MainCamera");
    auto* cam = go->AddComponent<Camera>();
    cam->backgroundColor = background;
    return cam;
  }
  // Decodes a PNG file into RGBA rows, top row first.
  static bool ReadPng(const std::string& path, int& w, int& h, std::vector<unsigned char>& rgba) {
    // libpng wants the struct zeroed and its version set before the first call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // On failure the outputs keep their old values, so callers must look at the result first.
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Set before the size is taken, because PNG_IMAGE_SIZE depends on the format: four bytes a
    // pixel here.
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    w = static_cast<int>(image.width);
    h = static_cast<int>(image.height);
    // A row stride of 0 means tightly packed rows.
    return png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) != 0;
  }
};

TEST_F(DebugServicesTest, ScreenshotIsAPngOfTheScreenInTheBackgroundColour) {
  Screen::SetResolution(64, 32);
  // The background's alpha is 0 on purpose; the file must still come out opaque.
  MainCamera(Color(1, 0, 0, 0));
  ASSERT_TRUE(ScreenCapture::CaptureScreenshot("shots/screen.png"));
  int w = 0, h = 0;
  std::vector<unsigned char> px;
  ASSERT_TRUE(ReadPng((dataDir / "shots/screen.png").string(), w, h, px));
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, 32);
  // The first and the last pixel: 64 x 32 x 4 gives 8192 bytes, so the last one starts at 8188.
  for (size_t i : {size_t{0}, px.size() - 4}) {
    EXPECT_EQ(px[i], 255);
    EXPECT_EQ(px[i + 1], 0);
    EXPECT_EQ(px[i + 3], 255);  // opaque
  }
  // The second argument scales both sides, so a screen 64 wide gives 128.
  ASSERT_TRUE(ScreenCapture::CaptureScreenshot("big.png", 2));
  ASSERT_TRUE(ReadPng((dataDir / "big.png").string(), w, h, px));
  EXPECT_EQ(w, 128);

  // A camera with a target texture is captured at the texture's size.
  Camera* side = GameObject::New("Side")->AddComponent<Camera>();
  side->backgroundColor = Color::blue();
  side->set_targetTexture(world->CreateObject<RenderTexture>(16, 8));
  std::string path = (dataDir / "side.png").string();
  ASSERT_TRUE(ScreenCapture::CaptureCamera(*side, path));
  ASSERT_TRUE(ReadPng(path, w, h, px));
  EXPECT_EQ(w, 16);
  // The third byte is the blue of the first pixel.
  EXPECT_EQ(px[2], 255);

  // A folder that cannot be written gives a logged error, not a crash.
  std::filesystem::path blocker = dataDir / "file";
  std::ofstream(blocker) << "x";
  EXPECT_FALSE(ScreenCapture::CaptureScreenshot((blocker / "shot.png").string()));
  EXPECT_TRUE(log->Contains(LogType::Error, "Screen capture"));
}

TEST_F(DebugServicesTest, ReadPixelsTakesTheActiveTargetOrTheScreen) {
  MainCamera(Color::green());
  Camera* cam = GameObject::New("Off")->AddComponent<Camera>();
  cam->backgroundColor = Color(0, 0, 1, 1);
  cam->clearFlags = CameraClearFlags::SolidColor;
  RenderTexture* rt = RenderTexture::GetTemporary(8, 8);
  cam->set_targetTexture(rt);
  // Rendered by hand, as no frame is stepped in this test.
  cam->Render();

  Texture2D tex(8, 8);
  RenderTexture::set_active(rt);
  // With the texture active, its blue goes to the lower 4 x 4 block. With no active target the
  // second call reads the screen instead, and the main camera's green lands at (4, 4).
  ReadPixels(tex, Rect(0, 0, 4, 4), 0, 0);
  RenderTexture::set_active(nullptr);
  ReadPixels(tex, Rect(0, 0, 4, 4), 4, 4);
  EXPECT_TRUE(Near(tex.GetPixel(1, 1), Color(0, 0, 1, 1)));
  EXPECT_TRUE(Near(tex.GetPixel(5, 5), Color::green()));
  EXPECT_TRUE(Near(tex.GetPixel(6, 1), Color::clear()));  // outside both copies
  RenderTexture::ReleaseTemporary(rt);
  // The pointer is tested for life, not used: releasing has destroyed the texture.
  EXPECT_FALSE(IsAlive(rt));
}

TEST_F(DebugServicesTest, DebugLinesAreCountedAndExpire) {
  Debug::DrawLine({0, 0, 0}, {1, 0, 0}, Color::red());
  // A ray takes a direction, not an end point, and this one stays for half a second.
  Debug::DrawRay({0, 0, 0}, {0, 2, 0}, Color::green(), 0.5f);
  EXPECT_EQ(Debug::drawnLineCount(), 2);
  ASSERT_EQ(Debug::lines().size(), 2u);
  EXPECT_TRUE(Near(Debug::lines()[1].end, {0, 2, 0}));
  Step();  // the one-frame line is gone
  EXPECT_EQ(Debug::lines().size(), 1u);
  RunFor(0.6);
  EXPECT_TRUE(Debug::lines().empty());
  // The count is a running total and does not drop when lines expire.
  EXPECT_EQ(Debug::drawnLineCount(), 2);
}

TEST_F(DebugServicesTest, GuiPassRecordsEachFramesLabels) {
  MainCamera(Color::black());
  auto* label = GameObject::New("Hud")->AddComponent<DebugGuiProbe>();
  Step(3);
  EXPECT_EQ(label->frames, 3);
  auto records = GUI::FrameRecords();
  // Three frames have drawn a label, but the records hold the latest frame alone.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].kind, "Label");
  EXPECT_EQ(records[0].text, "frame 3");
  label->set_enabled(false);
  Step();
  // A frame without GUI calls must empty the records rather than keep the previous ones.
  EXPECT_TRUE(GUI::FrameRecords().empty());
  EXPECT_EQ(label->frames, 3);
}

TEST_F(DebugServicesTest, GuiPassCallsInHierarchyOrderWhatIsOnWhenItsTurnComes) {
  MainCamera(Color::black());
  std::vector<std::string> calls;
  // Probes are added to B, then Kid, then A, so neither the order of adding nor that of creation
  // matches the expected calls.
  auto probe = [&calls](GameObject* go) {
    auto* p = go->AddComponent<GuiOrderProbe>();
    p->calls = &calls;
    return p;
  };
  // Made in another order than the hierarchy's: B, A/Kid, A.
  GameObject* a = GameObject::New("A");
  GameObject* b = GameObject::New("B");
  GuiOrderProbe* bProbe = probe(b);
  GameObject* kid = GameObject::New("Kid");
  kid->transform()->SetParent(a->transform(), false);
  probe(kid);
  GuiOrderProbe* aProbe = probe(a);
  GameObject* late = GameObject::New("Late");
  late->SetActive(false);
  // Added while its object is inactive, this probe stays silent until the fourth case wakes it.
  probe(late);

  struct Case {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> expected;
  };
  // The cases build on each other and cannot be reordered: B's probe, destroyed in the second, is
  // missing from the later lists. In that case A runs first and removes it during the same pass,
  // so the pass must not call from a list it fixed at the start. In the last, switching off A's
  // probe leaves its child Kid running.
  const Case cases[] = {
      {"hierarchy order", [] {}, {"A", "Kid", "B"}},
      {"destroyed by an earlier OnGUI", [&] { aProbe->victim = bProbe; }, {"A", "Kid"}},
      {"object made inactive", [&] { kid->SetActive(false); }, {"A"}},
      {"active again, and one woken late",
       [&] {
         kid->SetActive(true);
         late->SetActive(true);
       },
       {"A", "Kid", "Late"}},
      {"disabled", [&] { aProbe->set_enabled(false); }, {"Kid", "Late"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    // Cleared after the change and before the step, so the list holds the calls of that single
    // frame.
    calls.clear();
    Step();
    EXPECT_EQ(calls, c.expected);
  }
}

}  // namespace
}  // namespace engine
