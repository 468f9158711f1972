/*
 * Loads textures, sprites and atlases from packs written by each test, and checks pixels, derived
 * UVs, messages and the binding of sprites to atlases. A sprite gets its texture either from a
 * path in its own file or, when it has only a packing tag, from the atlas with that tag. In the
 * second case SpriteAtlasManager raises a request that a listener has to answer, so it matters
 * whether the provider exists before the sprite is loaded. Sprites loaded earlier wait and are
 * bound once the atlas arrives.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>

#include "content_fixture.h"
#include "engine/assets/png_codec.h"
#include "engine/assets/resources.h"
#include "engine/assets/sprite_atlas.h"
#include "engine/assets/sprite_atlas_manager.h"
#include "test_types.h"

namespace engine::assets_test {
namespace {

class SpriteTest : public ContentTest {};

TEST_F(SpriteTest, PngRowsAreStoredBottomUp) {
  // Written independently of the engine: the file's first row (top) red, the second blue.
  png_image image;
  // libpng's simplified API expects the struct to be zeroed, apart from the version and the
  // image's description, before it is used.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = 1;
  image.height = 2;
  image.format = PNG_FORMAT_RGBA;
  // Two rows of one RGBA pixel each, top row first. The row stride of 0 passed below means tightly
  // packed rows.
  const uint8_t rows[] = {255, 0, 0, 255, 0, 0, 255, 128};
  png_alloc_size_t size = 0;
  // With no buffer this call only works out the size in bytes; the second call writes the data.
  ASSERT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, rows, 0, nullptr));
  std::vector<uint8_t> bytes(size);
  ASSERT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, rows, 0, nullptr));
  WriteBytes("Resources/Tex.png", bytes);

  auto* tex = Resources::Load<Texture2D>("Tex");
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->width(), 1);
  EXPECT_EQ(tex->height(), 2);
  // y counts from the bottom, so the file's first row is found at y = 1.
  EXPECT_EQ(tex->GetPixel(0, 1), Color::red());
  EXPECT_EQ(tex->GetPixel(0, 0), Color(0, 0, 1, 128 / 255.0f));

  // And the engine's own encoder writes what it reads.
  Texture2D back;
  std::string error;
  ASSERT_TRUE(DecodePng(EncodePng(*tex), back, error)) << error;
  // Equal pixels mean that the encoder turns the rows back to top-down; if only one side flipped
  // them, the two colours would be swapped.
  EXPECT_EQ(back.pixels(), tex->pixels());
}

TEST_F(SpriteTest, SpriteFileOverItsTexture) {
  WritePng("Resources/Ui/Sheet.png", 8, 4);
  Write("Resources/Ui/Star.sprite", R"({"texture": "Ui/Sheet", "rect": {"x": 2, "y": 0, "width": 4, "height": 4},
    "pivot": [0, 1], "border": [1, 1, 1, 1], "pixelsPerUnit": 2,
    "vertices": [[0, 0], [1, 0], [0, 1]], "triangles": [0, 1, 2]})");
  // The texture can be a plain path, as above, or an asset reference with its kind.
  Write("Resources/Ui/Whole.sprite", R"({"texture": {"asset": "Ui/Sheet", "kind": "Texture2D"}})");
  auto* star = Resources::Load<Sprite>("Ui/Star");
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(log->Count(LogType::Error) + log->Count(LogType::Warning), 0);
  EXPECT_EQ(star->name(), "Star");
  EXPECT_EQ(star->texture.get(), Resources::Load<Texture2D>("Ui/Sheet"));
  EXPECT_EQ(star->rect, Rect(2, 0, 4, 4));
  EXPECT_EQ(star->pivot, Vector2(0, 1));
  // The rect spans x 2 to 6 of 8 and y 0 to 4 of 4, which gives 0.25 to 0.75 and 0 to 1.
  EXPECT_EQ(star->outerUV(), Vector4(0.25f, 0, 0.75f, 1));
  // The border moves each edge in by one pixel: x 3/8 to 5/8, y 1/4 to 3/4.
  EXPECT_EQ(star->innerUV(), Vector4(0.375f, 0.25f, 0.625f, 0.75f));
  // 4 pixels at 2 pixels per unit make 2 units on each side.
  EXPECT_EQ(star->bounds().size(), Vector3(2, 2, 0));
  EXPECT_EQ(star->triangles.size(), 3u);

  auto* whole = Resources::Load<Sprite>("Ui/Whole");
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->rect, Rect(0, 0, 8, 4));
  // A bare PNG loads as a whole-texture sprite too.
  auto* plain = Resources::Load<Sprite>("Ui/Sheet");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->rect, Rect(0, 0, 8, 4));
  EXPECT_EQ(plain->texture.get(), star->texture.get());
}

TEST_F(SpriteTest, BrokenSpritesAreNamed) {
  WritePng("Resources/Sheet.png", 4, 4);
  struct Case {
    const char* json;
    const char* logged;
    bool loads;
  };
  // A sprite without a usable texture, or a file that is no object, gives null. Bad geometry is
  // logged as an error but still gives a sprite. In the third case the rect ends at 2 + 4 = 6,
  // past the texture's 4 pixels.
  const Case cases[] = {
      {R"({"rect": [0, 0, 2, 2]})", "it needs a \"texture\"", false},
      {R"({"texture": "Missing"})", "unresolved asset: no Texture2D at 'Missing'", false},
      {R"({"texture": "Sheet", "rect": [2, 2, 4, 4]})", "is outside its 4x4 texture", true},
      {R"({"texture": "Sheet", "rect": [0, 0, 0, 4]})", "the sprite's rect has no size", true},
      {R"({"texture": "Sheet", "pixelsPerUnit": 0})", "pixelsPerUnit must be above 0", true},
      {R"({"texture": "Sheet", "vertices": [[0, 0]], "triangles": [0, 0, 1]})", "index 1 has no vertex", true},
      {R"({"texture": "Sheet", "triangles": [0]})", "not a multiple of 3", true},
      {R"([1, 2])", "the file must hold a JSON object", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    RestartWorld();
    App().assetsRoot = pack.string();
    log->Clear();
    Write("Resources/S.sprite", c.json);
    EXPECT_EQ(Resources::Load<Sprite>("S") != nullptr, c.loads);
    EXPECT_TRUE(log->Contains(LogType::Error, c.logged));
  }
}

TEST_F(SpriteTest, AtlasHoldsNamedSpritesReferencedFromTemplates) {
  WritePng("Resources/Atlases/Ui.png", 16, 8);
  // The atlas names no texture and takes the PNG at its own path. Its pixelsPerUnit of 50 applies
  // to sprites that give none, so coin gets 50 while gem keeps its own 10.
  Write("Resources/Atlases/Ui.spriteatlas", R"({"tag": "UI", "pixelsPerUnit": 50, "sprites": [
      {"name": "coin", "rect": [0, 0, 8, 8], "pivot": [0.5, 0]},
      {"name": "gem", "rect": [8, 0, 8, 8], "border": [2, 2, 2, 2], "pixelsPerUnit": 10}]})");
  Write("Resources/Icon.prefab", R"({"components": [{"type": "AssetsProbe",
      "icon": {"asset": "Atlases/Ui", "kind": "Sprite", "sprite": "gem"}}]})");
  auto* atlas = Resources::Load<SpriteAtlas>("Atlases/Ui");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->tag(), "UI");
  EXPECT_EQ(atlas->spriteCount(), 2);
  EXPECT_EQ(atlas->texture(), Resources::Load<Texture2D>("Atlases/Ui"));
  Sprite* coin = atlas->GetSprite("coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->rect, Rect(0, 0, 8, 8));
  EXPECT_EQ(coin->pixelsPerUnit, 50);
  EXPECT_EQ(coin->packingTag, "UI");
  EXPECT_EQ(atlas->GetSprite("gem")->pixelsPerUnit, 10);
  EXPECT_EQ(atlas->GetSprite("nope"), nullptr);
  std::vector<Sprite*> all;
  EXPECT_EQ(atlas->GetSprites(all), 2);
  // Sprites are handed out in the order of the file.
  EXPECT_EQ(all[0], coin);
  EXPECT_EQ(SpriteAtlasManager::Find("UI"), atlas);

  auto* icon = Resources::Load<AssetsProbe>("Icon");
  ASSERT_NE(icon, nullptr);
  // The reference's "sprite" key picks one entry of the atlas, and the field gets the atlas's own
  // sprite object.
  EXPECT_EQ(icon->icon.get(), atlas->GetSprite("gem"));

  Write("Resources/Bad.prefab", R"({"components": [{"type": "AssetsProbe",
      "icon": {"asset": "Atlases/Ui", "kind": "Sprite", "sprite": "ruby"}}]})");
  // A wrong sprite name costs only that field: the error is logged and the template is still
  // returned.
  EXPECT_NE(Resources::Load<GameObject>("Bad"), nullptr);
  EXPECT_TRUE(log->Contains(LogType::Error, "the atlas 'Atlases/Ui' has no sprite 'ruby'"));
}

// Answers atlas requests from the atlases folder, as the game's loader component does.
class AtlasProvider : public Behaviour {
  ENGINE_OBJECT(AtlasProvider, Behaviour)
  void OnEnable() override { SpriteAtlasManager::atlasRequested() += {this, &AtlasProvider::OnAtlasRequested}; }
  // Names the same object and method as OnEnable, since that pair identifies the handler to
  // remove.
  void OnDisable() override { SpriteAtlasManager::atlasRequested() -= {this, &AtlasProvider::OnAtlasRequested}; }
  void OnAtlasRequested(const std::string& tag, AtlasCallback done) {
    requests.push_back(tag);
    // The callback runs before this returns, so the sprite load that caused the request can return
    // an already bound sprite. A failed load passes null on.
    done(Resources::Load<SpriteAtlas>("Atlases/" + tag));
  }
  std::vector<std::string> requests;
};
ENGINE_REGISTER(AtlasProvider);

TEST_F(SpriteTest, SpritesOfAnUnloadedAtlasAreBoundWhenItIsRequested) {
  WritePng("Resources/Atlases/Hud.png", 16, 8);
  Write("Resources/Atlases/Hud.spriteatlas", R"({"sprites": [{"name": "heart", "rect": [8, 0, 8, 8]}]})");
  // Neither file names a texture, only the tag. The atlas entry is then found by the sprite's
  // name, which exists for heart but not for star.
  Write("Resources/Icons/heart.sprite", R"({"packingTag": "Hud", "pivot": [0, 0]})");
  Write("Resources/Icons/star.sprite", R"({"packingTag": "Hud"})");

  // Nobody listens yet: the sprite loads without a texture and the gap is named.
  auto* early = Resources::Load<Sprite>("Icons/star");
  ASSERT_NE(early, nullptr);
  EXPECT_EQ(early->texture.get(), nullptr);
  EXPECT_TRUE(log->Contains(LogType::Warning, "nothing listens to SpriteAtlasManager::atlasRequested"));

  auto* provider = GameObject::New("Atlases")->AddComponent<AtlasProvider>();
  auto* heart = Resources::Load<Sprite>("Icons/heart");
  ASSERT_NE(heart, nullptr);
  // One request is enough for both sprites, since they carry the same tag.
  EXPECT_EQ(provider->requests, (std::vector<std::string>{"Hud"}));
  auto* atlas = SpriteAtlasManager::Find("Hud");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(heart->texture.get(), atlas->texture());
  // The rect comes from the atlas entry, while the pivot below agrees with the sprite's own file.
  EXPECT_EQ(heart->rect, Rect(8, 0, 8, 8));
  EXPECT_EQ(heart->pivot, Vector2(0, 0));
  // The sprite that waited is bound as well, though the atlas has no sprite of its name.
  EXPECT_TRUE(log->Contains(LogType::Warning, "Sprite atlas 'Hud' has no sprite 'star'"));
  // Later sprites of a loaded atlas bind without a request.
  Write("Resources/Icons/heart2.sprite", R"({"packingTag": "Hud"})");
  Resources::Load<Sprite>("Icons/heart2");
  EXPECT_EQ(provider->requests.size(), 1u);
}

}  // namespace
}  // namespace engine::assets_test
