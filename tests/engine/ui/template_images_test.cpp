// The content pack's templates: an image that is filled, sliced or tiled needs a sprite, since
// without one it is drawn as a plain full rect (a progress bar would read full at 0%).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/app_state.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Paths of the images under `node` whose type needs a sprite and that have none.
void SpritelessShapedImages(const json& node, const std::string& path,
                            std::vector<std::string>& out) {
  if (auto components = node.find("components"); components != node.end() && components->is_array())
    for (const json& c : *components)
      if (c.value("type", "") == "Image" && c.value("@type", "Simple") != "Simple" &&
          (!c.contains("sprite") || c["sprite"].is_null()))
        out.push_back(path + " (" + c.value("@type", "") + ")");
  if (auto children = node.find("children"); children != node.end() && children->is_array())
    for (const json& child : *children)
      SpritelessShapedImages(child, path + "/" + child.value("name", "?"), out);
}

class TemplateImagesTest : public testing_support::EngineTest {};

TEST_F(TemplateImagesTest, FilledSlicedAndTiledImagesHaveASprite) {
  const fs::path root = fs::path(engine::App().assetsRoot) / "Resources";
  ASSERT_TRUE(fs::is_directory(root)) << root;
  std::vector<std::string> found;
  int templates = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".prefab") continue;
    ++templates;
    std::ifstream in(entry.path());
    const json t = json::parse(in, nullptr, false);
    ASSERT_FALSE(t.is_discarded()) << entry.path();
    SpritelessShapedImages(t, fs::relative(entry.path(), root).string(), found);
  }
  EXPECT_GT(templates, 10);
  for (const std::string& image : found) ADD_FAILURE() << image << " has no sprite";
}

}  // namespace
