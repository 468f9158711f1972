/*
 * Builds images of several types and checks the generated meshes by vertex count, position, UV and
 * covered area. Build makes a centred image on the shared sprite, a forced canvas update
 * regenerates its mesh, and the test then reads the vertices. Quads have four vertices and six
 * indices, with vertex 0 at the lower left and vertex 2 diagonally opposite. The sprite is shared
 * within a test, so its border or rect is set before the image that needs it is built. A template
 * test also writes a small content pack to disk and loads its images from there.
 */
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/app/app_state.h"
#include "engine/assets/png_codec.h"
#include "engine/assets/resources.h"
#include "engine/assets/texture2d.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/graphics/outline.h"
#include "engine/ui/graphics/position_as_uv1.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/ui/graphics/shadow.h"
#include "ui_test_support.h"

namespace uitest {
namespace {

class UIImageMeshTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    canvas = MakeCanvas();
    tex = world->CreateObject<Texture2D>(64, 64);
    sprite = world->CreateObject<Sprite>();
    sprite->texture = tex;
    sprite->rect = Rect(0, 0, 64, 64);
    // At 100 pixels per unit one sprite pixel is one canvas unit, so a 16 px border is 16 units
    // wide.
    sprite->pixelsPerUnit = 100;
  }
  Image* Build(ImageType type, Vector2 size = {200, 200}) {
    Image* img = MakeImage("Img", canvas, {0, 0}, size);
    img->set_sprite(sprite);
    img->set_type(type);
    return img;
  }
  static int Verts(Image* img) {
    // The mesh is rebuilt by the canvas update, so without this the count would be that of the old
    // settings.
    Canvas::ForceUpdateCanvases();
    return static_cast<int>(img->mesh().vertices.size());
  }
  Canvas* canvas = nullptr;
  Texture2D* tex = nullptr;
  Sprite* sprite = nullptr;
};

struct FillCase {
  FillMethod method;
  float amount;
  int verts;
};

class UIFilledImageTest : public UIImageMeshTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(UIFilledImageTest, OneQuadPerStartedQuarter) {
  const FillCase& c = GetParam();
  Image* img = Build(ImageType::Filled);
  img->set_fillMethod(c.method);
  img->set_fillAmount(c.amount);
  EXPECT_EQ(Verts(img), c.verts);
  EXPECT_EQ(img->mesh().indices.size(), static_cast<size_t>(c.verts / 4 * 6));
}

INSTANTIATE_TEST_SUITE_P(Amounts, UIFilledImageTest,
                         ::testing::Values(FillCase{FillMethod::Radial360, 1.0f, 16},
                                           FillCase{FillMethod::Radial360, 0.3f, 8},
                                           FillCase{FillMethod::Radial360, 0.1f, 4},
                                           FillCase{FillMethod::Radial360, 0.0f, 0},
                                           FillCase{FillMethod::Radial180, 0.75f, 8},
                                           FillCase{FillMethod::Radial180, 0.4f, 4},
                                           FillCase{FillMethod::Radial90, 0.5f, 4},
                                           FillCase{FillMethod::Horizontal, 0.5f, 4},
                                           FillCase{FillMethod::Vertical, 0.2f, 4}));

// Area of the triangles, to check how much of the rect a fill covers.
float CoveredArea(const UIMesh& m) {
  float area = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    Vector3 a = m.vertices[static_cast<size_t>(m.indices[i])].position;
    Vector3 b = m.vertices[static_cast<size_t>(m.indices[i + 1])].position;
    Vector3 c = m.vertices[static_cast<size_t>(m.indices[i + 2])].position;
    // Half the cross product of two edges; fabs makes the winding irrelevant, and overlapping
    // triangles would count twice.
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

TEST_F(UIImageMeshTest, FillsCoverTheirShareOfTheRect) {
  Image* img = Build(ImageType::Filled);
  for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial90,
                       FillMethod::Radial180, FillMethod::Radial360}) {
    img->set_fillMethod(m);
    // Radial180 at 0.25 cuts its first half along the diagonal, which is exactly a quarter of the
    // rect; Radial90 at 0.25 is a wedge of 22.5 degrees, about 0.207 of it.
    for (float f : {0.25f, 0.5f, 1.0f}) {
      // A quarter turn of a single quadrant is an angle, not a quarter of its area.
      if (m == FillMethod::Radial90 && f == 0.25f) continue;
      img->set_fillAmount(f);
      Canvas::ForceUpdateCanvases();
      EXPECT_NEAR(CoveredArea(img->mesh()), 40000 * f, 1.0f)
          << EnumNameOf(EnumNames<FillMethod>(), static_cast<int>(m)) << " " << f;
    }
  }
  // Horizontal from the right keeps the right part; UVs follow.
  img->set_fillMethod(FillMethod::Horizontal);
  img->set_fillOrigin(1);
  img->set_fillAmount(0.25f);
  Canvas::ForceUpdateCanvases();
  const UIMesh& m = img->mesh();
  // A quarter of 200 kept at the right runs from x = 50 to 100, and its UVs from 0.75 to 1.
  EXPECT_NEAR(m.vertices[0].position.x, 50, 1e-3f);
  EXPECT_NEAR(m.vertices[0].uv0.x, 0.75f, 1e-4f);
}

// A template names the component's type under "type", so the image's own type is "@type".
TEST_F(UIImageMeshTest, ATemplatesFilledImageDrawsOnlyItsFillAmount) {
  const std::filesystem::path pack = dataDir / "pack";
  std::filesystem::create_directories(pack / "Resources");
  // Must point at the pack before the first load below.
  App().assetsRoot = pack.string();
  {
    Texture2D white(4, 4);
    const std::vector<uint8_t> png = EncodePng(white);
    std::ofstream(pack / "Resources/White.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
  struct Case {
    const char* name;
    const char* imageFields;
    float area;  // of the 200 x 100 rect
  };
  const Case cases[] = {
      {"filled, a quarter", R"("@type": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.25)",
       5000},
      {"filled, from the top", R"("@type": "Filled", "fillMethod": "Vertical", "fillOrigin": 1,
                                 "fillAmount": 0.5)",
       10000},
      {"simple", R"("fillAmount": 0.25)", 20000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case's index in the array makes each prefab name unique, so no case loads an earlier
    // one's file.
    const std::string name = std::string("Bar") + std::to_string(&c - cases);
    std::ofstream(pack / "Resources" / (name + ".prefab"))
        << R"({"components": [{"type": "Canvas"}], "children": [{"name": "Fill",
              "rect": {"sizeDelta": [200, 100]},
              "components": [{"type": "Image", "sprite": {"asset": "White"}, )"
        << c.imageFields << "}]}]}";
    log->Clear();
    auto* tpl = Resources::Load<GameObject>(name);
    ASSERT_NE(tpl, nullptr);
    EXPECT_EQ(log->Count(LogType::Error) + log->Count(LogType::Warning), 0);
    GameObject* bar = Instantiate(tpl);
    Image* fill = bar->transform()->Find("Fill")->GetComponent<Image>();
    ASSERT_NE(fill, nullptr);
    Canvas::ForceUpdateCanvases();
    // The whole rect is 20000: the quarter covers 5000, and the simple image ignores fillAmount.
    EXPECT_NEAR(CoveredArea(fill->mesh()), c.area, 1.0f);
  }
}

TEST_F(UIImageMeshTest, RadialFillSweepsClockwiseFromTheOrigin) {
  Image* img = Build(ImageType::Filled);
  img->set_fillMethod(FillMethod::Radial360);
  img->set_fillOrigin(0);  // bottom
  img->set_fillAmount(0.25f);
  Canvas::ForceUpdateCanvases();
  // Clockwise from six o'clock the first quarter is the lower-left quadrant.
  for (const UIVertex& v : img->mesh().vertices) {
    // The rect is centred on 0, so lower left means both coordinates at or below 0; the tolerance
    // admits vertices on the axes.
    EXPECT_LE(v.position.x, 1e-3f);
    EXPECT_LE(v.position.y, 1e-3f);
  }
  img->set_fillClockwise(false);
  Canvas::ForceUpdateCanvases();
  for (const UIVertex& v : img->mesh().vertices) EXPECT_GE(v.position.x, -1e-3f);
}

TEST_F(UIImageMeshTest, SlicedAndTiledVertexCounts) {
  sprite->border = Vector4(16, 16, 16, 16);
  Image* img = Build(ImageType::Sliced);
  // A 3 x 3 grid is 9 quads, 36 vertices; without the centre 8 quads, 32.
  EXPECT_EQ(Verts(img), 36);
  img->set_fillCenter(false);
  EXPECT_EQ(Verts(img), 32);
  // Corners keep their pixel size (64 px sprite at 100 ppu on a 100 reference: 1 unit a pixel).
  img->set_fillCenter(true);
  Canvas::ForceUpdateCanvases();
  const UIMesh& m = img->mesh();
  EXPECT_NEAR(m.vertices[2].position.x - m.vertices[0].position.x, 16, 1e-3f);
  EXPECT_NEAR(m.vertices[0].uv0.x, 0, 1e-5f);
  EXPECT_NEAR(m.vertices[2].uv0.x, 0.25f, 1e-5f);

  // Borders larger than the rect shrink together.
  img->rectTransform()->set_sizeDelta(Vector2(20, 20));
  Canvas::ForceUpdateCanvases();
  // Two borders of 16 need 32 units but have 20, so they scale by 20/32 and 16 becomes 10.
  EXPECT_NEAR(img->mesh().vertices[2].position.x - img->mesh().vertices[0].position.x, 10, 1e-3f);

  sprite->border = Vector4::zero();
  // 200 / 64 is 3.1 and 100 / 64 is 1.6, rounded up to 4 by 2 tiles of 4 vertices.
  Image* tiled = Build(ImageType::Tiled, {200, 100});
  // 64-unit tiles: 4 across (the last clipped), 2 down.
  EXPECT_EQ(Verts(tiled), 4 * 2 * 4);
  Image* plain = Build(ImageType::Sliced);
  EXPECT_EQ(Verts(plain), 4) << "no border: drawn simple";
}

TEST_F(UIImageMeshTest, PreserveAspectAndNativeSize) {
  sprite->rect = Rect(0, 0, 64, 32);
  Image* img = Build(ImageType::Simple, {200, 200});
  img->set_preserveAspect(true);
  Canvas::ForceUpdateCanvases();
  const UIMesh& m = img->mesh();
  // The 2:1 sprite fits the 200 square as 200 x 100, centred, so from y = -50 to 50.
  EXPECT_NEAR(m.vertices[1].position.y - m.vertices[0].position.y, 100, 1e-3f);
  EXPECT_NEAR(m.vertices[0].position.y, -50, 1e-3f);
  img->SetNativeSize();
  EXPECT_TRUE(Near(img->rectTransform()->rect().size(), Vector2(64, 32)));
  // Twice the pixels per unit halves the native size.
  img->set_pixelsPerUnitMultiplier(2);
  img->SetNativeSize();
  EXPECT_TRUE(Near(img->rectTransform()->rect().size(), Vector2(32, 16)));
}

TEST_F(UIImageMeshTest, MeshModifiersRunInComponentOrder) {
  Image* img = Build(ImageType::Simple, {100, 100});
  img->set_color(Color(1, 0, 0, 0.5f));
  auto* shadow = img->gameObject()->AddComponent<Shadow>();
  EXPECT_EQ(Verts(img), 8);
  const UIMesh& m = img->mesh();
  EXPECT_NEAR(m.vertices[0].position.x, -50 + 1, 1e-4f)
      << "the shadow copy comes first (drawn behind)";
  EXPECT_NEAR(m.vertices[0].position.y, -50 - 1, 1e-4f);
  EXPECT_EQ(m.vertices[0].color.a, 64) << "effect alpha times the graphic's alpha";
  // Vertices 4 to 7 are the graphic's own quad, drawn over its shadow.
  EXPECT_EQ(m.vertices[4].color, Color32(255, 0, 0, 128));

  img->gameObject()->AddComponent<Outline>();
  EXPECT_EQ(Verts(img), 8 * 5) << "outline copies the shadowed mesh four times";
  // Added last, so it sees the outline's vertices too.
  auto* uv1 = img->gameObject()->AddComponent<PositionAsUV1>();
  Canvas::ForceUpdateCanvases();
  const UIVertex& last = img->mesh().vertices.back();
  EXPECT_EQ(last.uv1.x, last.position.x);
  shadow->set_enabled(false);
  uv1->set_enabled(false);
  // With the shadow off the outline copies 4 vertices four times and keeps the original: 20.
  EXPECT_EQ(Verts(img), 4 * 5);

  auto* raw = MakeRect("Raw", canvas, {0, 0}, {10, 10})->gameObject()->AddComponent<RawImage>();
  // The right half of the texture: u runs from 0.5 to 1.
  raw->set_uvRect(Rect(0.5f, 0, 0.5f, 1));
  Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(raw->mesh().vertices[0].uv0.x, 0.5f);
  EXPECT_FLOAT_EQ(raw->mesh().vertices[2].uv0.x, 1.0f);
}

}  // namespace
}  // namespace uitest
