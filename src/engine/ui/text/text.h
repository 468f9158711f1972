/*
 * Keeps the text, font and layout options of a label and reports its size to the layout system.
 * Most setters go through Set, which marks vertices and layout dirty; the font has its own path
 * that marks everything. One generator keeps the result of the last mesh build, while a second one
 * serves the const measuring methods.
 */
#pragma once
#include <string>

#include "engine/ui/graphics/maskable_graphic.h"
#include "engine/ui/layout/layout_interfaces.h"
#include "engine/ui/text/text_generator.h"

namespace engine {

// A label. Its mesh is four vertices per visible character from a TextGenerator; as a layout
// element its preferred width is the unwrapped text's and its preferred height the text's
// wrapped at the current width. Without a font it uses the built-in one.
class Text : public MaskableGraphic, public ILayoutElement {
  ENGINE_OBJECT(Text, MaskableGraphic)

  void Fields(FieldVisitor& v) override;
  static void RegisterMethods(MethodTable& t);

  const std::string& text() const { return text_; }
  void set_text(const std::string& t);
  Font* font() const { return font_.get(); }
  void set_font(Font* f);
  // Differs from font(), which returns null when no font is set.
  const Font* fontForLayout() const;
  int fontSize() const { return fontSize_; }
  void set_fontSize(int s);
  FontStyle fontStyle() const { return fontStyle_; }
  void set_fontStyle(FontStyle s);
  TextAnchor alignment() const { return alignment_; }
  void set_alignment(TextAnchor a);
  float lineSpacing() const { return lineSpacing_; }
  void set_lineSpacing(float s);
  HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
  void set_horizontalOverflow(HorizontalWrapMode m);
  VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
  void set_verticalOverflow(VerticalWrapMode m);
  bool resizeTextForBestFit() const { return resizeTextForBestFit_; }
  void set_resizeTextForBestFit(bool v);
  int resizeTextMinSize() const { return resizeTextMinSize_; }
  void set_resizeTextMinSize(int v);
  int resizeTextMaxSize() const { return resizeTextMaxSize_; }
  void set_resizeTextMaxSize(int v);
  bool supportRichText() const { return supportRichText_; }
  void set_supportRichText(bool v);

  // The extents are the box to lay out in; measuring callers pass only the part that matters to
  // them.
  TextGenerationSettings GetGenerationSettings(Vector2 extents) const;
  // The generator of the last mesh build.
  const TextGenerator& cachedTextGenerator() const { return generator_; }

  // Nothing to prepare: the preferred sizes are measured afresh on each call, which costs a parse
  // and a layout every time.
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
  // Both parameters deduce T, so the value must have exactly the field's type. An equal value
  // returns early and avoids a needless rebuild.
  template <class T>
  void Set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    SetVerticesDirty();
    SetLayoutDirty();
  }

  std::string text_;
  Ref<Font> font_;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  float lineSpacing_ = 1.0f;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  // Affects the mesh only: the preferred sizes are measured at fontSize_ even when this is on.
  bool resizeTextForBestFit_ = false;
  int resizeTextMinSize_ = 10;
  int resizeTextMaxSize_ = 40;
  bool supportRichText_ = true;
  TextGenerator generator_;
  // Mutable because the generator's measuring methods are not const while preferredWidth and
  // preferredHeight are.
  mutable TextGenerator layoutGenerator_;
};

}  // namespace engine
