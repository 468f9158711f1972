#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/ui/graphics/ui_vertex.h"
#include "engine/ui/text/font.h"
#include "engine/ui/text_anchor.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
ENGINE_ENUM_NAMES(HorizontalWrapMode, {"Wrap", 0}, {"Overflow", 1});
ENGINE_ENUM_NAMES(VerticalWrapMode, {"Truncate", 0}, {"Overflow", 1});

struct TextGenerationSettings {
  const Font* font = nullptr;  // the built-in font when null
  Color color = Color::white();
  int fontSize = 14;
  float lineSpacing = 1.0f;
  bool richText = true;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor textAnchor = TextAnchor::UpperLeft;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  Vector2 generationExtents;
  Vector2 pivot{0.5f, 0.5f};
};

struct UICharInfo {
  Vector2 cursorPos;  // left end of the character on its baseline
  float charWidth = 0;
};

struct UILineInfo {
  int startCharIdx = 0;  // index into the characters (tags removed)
  float height = 0;
  float topY = 0;
};

// Lays out a label's text: lines, characters and four vertices per visible character, in the
// space of a rect of the generation extents around the pivot.
class TextGenerator {
 public:
  bool Populate(const std::string& text, const TextGenerationSettings& settings);
  // Width of the longest line without wrapping; height of all lines wrapped at the extents'
  // width.
  float GetPreferredWidth(const std::string& text, const TextGenerationSettings& settings);
  float GetPreferredHeight(const std::string& text, const TextGenerationSettings& settings);

  const std::vector<UIVertex>& verts() const { return verts_; }
  // The glyph of each quad of `verts`, and the faces they come from (null for the built-in
  // metrics).
  const std::vector<QuadGlyph>& quadGlyphs() const { return quadGlyphs_; }
  const std::shared_ptr<FontFaces>& faces() const { return faces_; }
  const std::vector<UICharInfo>& characters() const { return characters_; }
  const std::vector<UILineInfo>& lines() const { return lines_; }
  int characterCount() const { return static_cast<int>(characters_.size()); }
  int characterCountVisible() const { return visible_; }
  int lineCount() const { return static_cast<int>(lines_.size()); }
  int fontSizeUsedForBestFit() const { return fontSizeUsed_; }
  Rect rectExtents() const { return extents_; }

 private:
  std::vector<UIVertex> verts_;
  std::vector<QuadGlyph> quadGlyphs_;
  std::shared_ptr<FontFaces> faces_;
  std::vector<UICharInfo> characters_;
  std::vector<UILineInfo> lines_;
  int visible_ = 0;
  int fontSizeUsed_ = 0;
  Rect extents_;
};

}  // namespace engine
