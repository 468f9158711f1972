#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/graphics/maskable_graphic.h"
#include "engine/ui/layout/layout_interfaces.h"
#include "engine/ui/text/font.h"
#include "engine/ui/text/rich_text_parser.h"
#include "engine/ui/text/sprite_asset.h"
#include "engine/ui/text_anchor.h"

namespace engine {

struct RichCharacterInfo {
  char32_t character = 0;
  bool isSprite = false;
  int spriteIndex = -1;
  bool isVisible = false;
  int lineNumber = -1;
  float pointSize = 0;
  Color32 color;
  Vector2 bottomLeft, topRight;
  float baseLine = 0;
  // The rightward lean of an italic character's quad per unit of height above the baseline.
  float slant = 0;
  GlyphKey glyph;  // the glyph image of a character (invalid for sprites)
};

struct RichTextInfo {
  int characterCount = 0;  // characters and sprites
  int spriteCount = 0;
  int lineCount = 0;
  std::vector<RichCharacterInfo> characterInfo;
  std::shared_ptr<FontFaces> faces;  // where the glyphs come from; null for the built-in metrics
};

// A label with inline sprites: <sprite=N> and <sprite name="x"> place sprites of its sprite
// asset in the line (one character each, as tall as the text and as wide as the sprite's
// aspect allows), besides <color=#RRGGBB>, <size=N>, <b> and <i>.
class RichTextLabel : public MaskableGraphic, public ILayoutElement {
  ENGINE_OBJECT(RichTextLabel, MaskableGraphic)

  void Fields(FieldVisitor& v) override;
  static void RegisterMethods(MethodTable& t);

  const std::string& text() const { return text_; }
  void set_text(const std::string& t);
  Font* font() const { return font_.get(); }
  void set_font(Font* f);
  float fontSize() const { return fontSize_; }
  void set_fontSize(float s);
  TextAnchor alignment() const { return alignment_; }
  void set_alignment(TextAnchor a);
  float lineSpacing() const { return lineSpacing_; }
  void set_lineSpacing(float s);
  bool enableWordWrapping() const { return enableWordWrapping_; }
  void set_enableWordWrapping(bool v);
  SpriteAsset* spriteAsset() const { return spriteAsset_.get(); }
  void set_spriteAsset(SpriteAsset* a);

  // Parses and lays out now (also done by the mesh rebuild).
  void ForceMeshUpdate();
  // The text without tags or sprites.
  std::string parsedText();
  const RichTextInfo& textInfo();

  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float minWidth() const override { return 0; }
  float preferredWidth() const override;
  float flexibleWidth() const override { return -1; }
  float minHeight() const override { return 0; }
  float preferredHeight() const override;
  float flexibleHeight() const override { return -1; }
  int layoutPriority() const override { return 0; }

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  std::vector<TextElement> Parse() const;
  GlyphInfo GlyphOf(const TextElement& e) const;
  void Changed();

  std::string text_;
  Ref<Font> font_;
  float fontSize_ = 36;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  float lineSpacing_ = 1.0f;
  bool enableWordWrapping_ = true;
  Ref<SpriteAsset> spriteAsset_;
  RichTextInfo info_;
  std::vector<TextElement> elements_;
  bool infoDirty_ = true;
};

}  // namespace engine
