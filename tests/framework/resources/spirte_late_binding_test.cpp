/*
 * Loads sprites that name an atlas by packing tag and checks where their texture comes from.
 * During the load the tag is turned into a request, which an enabled SpirteLateBinding answers
 * with the atlas of that name from the SpriteAtlas folder, through HResourceManager. The component
 * therefore has to exist before the sprite is loaded. The fixture writes its own small content
 * pack, so both a present and an absent atlas can be asked for.
 */
#include "framework/resources/spirte_late_binding.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/app_state.h"
#include "engine/assets/png_codec.h"
#include "engine/assets/resources.h"
#include "engine/assets/sprite.h"
#include "engine/assets/sprite_atlas.h"
#include "engine/assets/texture2d.h"
#include "framework/resources/h_resource_manager.h"
#include "support/engine_fixture.h"

namespace {
using engine::LogType;
using engine::Sprite;
using engine::SpriteAtlas;

// A throw-away content pack holding one atlas in the atlas folder and sprites that name tags.
class SpirteLateBindingTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    pack = dataDir / "pack";
    engine::Texture2D sheet(16, 8);
    std::vector<uint8_t> png = engine::EncodePng(sheet);
    Write("Resources/SpriteAtlas/Hud.png", std::string(png.begin(), png.end()));
    // The rect covers the right half of the 16 by 8 sheet, so a sprite that kept a default or
    // whole-sheet rect would fail.
    Write("Resources/SpriteAtlas/Hud.spriteatlas", R"({"sprites": [{"name": "heart", "rect": [8, 0, 8, 8]}]})");
    Write("Resources/Icons/heart.sprite", R"({"packingTag": "Hud"})");
    // Names an atlas that has no file in the pack.
    Write("Resources/Icons/ghost.sprite", R"({"packingTag": "Gone"})");
    engine::App().assetsRoot = pack.string();
  }
  void Write(const std::string& rel, const std::string& contents) {
    // An output stream does not create folders. Binary mode keeps the PNG bytes from newline
    // translation.
    std::filesystem::create_directories((pack / rel).parent_path());
    std::ofstream(pack / rel, std::ios::binary) << contents;
  }
  std::filesystem::path pack;
};

TEST_F(SpirteLateBindingTest, AnEnabledBindingAnswersFromTheAtlasFolder) {
  engine::GameObject::New("Atlases")->AddComponent<SpirteLateBinding>();
  Sprite* heart = engine::Resources::Load<Sprite>("Icons/heart");
  ASSERT_NE(heart, nullptr);
  SpriteAtlas* atlas = HResourceManager::GetRserouceCache<SpriteAtlas>("SpriteAtlas/Hud");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->tag(), "Hud");
  // The same texture object is shared, not an equal copy.
  EXPECT_EQ(heart->texture.get(), atlas->texture());
  EXPECT_EQ(heart->rect, engine::Rect(8, 0, 8, 8));
}

TEST_F(SpirteLateBindingTest, AMissingAtlasIsAnsweredWithNull) {
  engine::GameObject::New("Atlases")->AddComponent<SpirteLateBinding>();
  Sprite* ghost = engine::Resources::Load<Sprite>("Icons/ghost");
  // The sprite itself still loads; what it lacks is the texture.
  ASSERT_NE(ghost, nullptr);
  EXPECT_EQ(ghost->texture.get(), nullptr);
  EXPECT_TRUE(log->Contains(LogType::Error, "Reasources Load Faild:SpriteAtlas/Gone"));
  EXPECT_TRUE(log->Contains(LogType::Warning, "The request for sprite atlas 'Gone' was answered without an atlas"));
}

TEST_F(SpirteLateBindingTest, ADisabledBindingNoLongerListens) {
  auto* binding = engine::GameObject::New("Atlases")->AddComponent<SpirteLateBinding>();
  binding->set_enabled(false);
  Sprite* heart = engine::Resources::Load<Sprite>("Icons/heart");
  ASSERT_NE(heart, nullptr);
  EXPECT_EQ(heart->texture.get(), nullptr);
  EXPECT_TRUE(log->Contains(LogType::Warning, "nothing listens to SpriteAtlasManager::atlasRequested"));
  // With no listener the atlas is not even loaded, so the cache has no entry for it.
  EXPECT_EQ(HResourceManager::GetRserouceCache<SpriteAtlas>("SpriteAtlas/Hud"), nullptr);
}

}  // namespace
