/*
 * Holds a label's settings and turns them into mesh quads and preferred sizes. Setters change a
 * field and mark the graphic dirty only when the value differs. OnPopulateMesh and the preferred
 * sizes both go through GetGenerationSettings, so drawing and measuring start from the same
 * settings, though on separate generators.
 */
#include "engine/ui/text/text.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/ui/rect_transform.h"

namespace engine {

ENGINE_REGISTER(Text);

void Text::Fields(FieldVisitor& v) {
  MaskableGraphic::Fields(v);
  v("text", text_);
  v("font", font_);
  v("fontSize", fontSize_);
  v("fontStyle", fontStyle_);
  v("alignment", alignment_);
  v("lineSpacing", lineSpacing_);
  v("horizontalOverflow", horizontalOverflow_);
  v("verticalOverflow", verticalOverflow_);
  v("resizeTextForBestFit", resizeTextForBestFit_);
  v("resizeTextMinSize", resizeTextMinSize_);
  v("resizeTextMaxSize", resizeTextMaxSize_);
  v("supportRichText", supportRichText_);
}

void Text::RegisterMethods(MethodTable& t) { t.Add("set_text", &Text::set_text); }

void Text::set_text(const std::string& t) { Set(text_, t); }
// Compares raw pointers, so setting the current font again does nothing. Null is stored as it is;
// fontForLayout replaces it on reading.
void Text::set_font(Font* f) {
  if (font_.get() == f) return;
  font_ = f;
  SetAllDirty();
}
const Font* Text::fontForLayout() const {
  Font* f = font_.get();
  return f ? f : Font::GetDefault();
}
// Clamps before comparing, so -5 on a size of 0 marks nothing dirty.
void Text::set_fontSize(int s) { Set(fontSize_, std::max(0, s)); }
void Text::set_fontStyle(FontStyle s) { Set(fontStyle_, s); }
void Text::set_alignment(TextAnchor a) { Set(alignment_, a); }
void Text::set_lineSpacing(float s) { Set(lineSpacing_, s); }
void Text::set_horizontalOverflow(HorizontalWrapMode m) { Set(horizontalOverflow_, m); }
void Text::set_verticalOverflow(VerticalWrapMode m) { Set(verticalOverflow_, m); }
void Text::set_resizeTextForBestFit(bool v) { Set(resizeTextForBestFit_, v); }
// Neither bound is clamped here; the generator copes with a minimum above the maximum.
void Text::set_resizeTextMinSize(int v) { Set(resizeTextMinSize_, v); }
void Text::set_resizeTextMaxSize(int v) { Set(resizeTextMaxSize_, v); }
void Text::set_supportRichText(bool v) { Set(supportRichText_, v); }

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
  TextGenerationSettings s;
  s.font = fontForLayout();
  s.color = color_;
  s.fontSize = fontSize_;
  s.lineSpacing = lineSpacing_;
  s.richText = supportRichText_;
  s.fontStyle = fontStyle_;
  s.textAnchor = alignment_;
  s.resizeTextForBestFit = resizeTextForBestFit_;
  s.resizeTextMinSize = resizeTextMinSize_;
  s.resizeTextMaxSize = resizeTextMaxSize_;
  s.horizontalOverflow = horizontalOverflow_;
  s.verticalOverflow = verticalOverflow_;
  s.generationExtents = extents;
  // Without a RectTransform the pivot keeps the settings' default, the centre.
  if (RectTransform* rt = rectTransform()) s.pivot = rt->pivot();
  return s;
}

// Zero extents are enough because this measurement never wraps.
float Text::preferredWidth() const {
  TextGenerationSettings s = GetGenerationSettings(Vector2::zero());
  return layoutGenerator_.GetPreferredWidth(text_, s);
}

// Wrapped height depends on the current rect width, so the width must be settled before this is
// read. At width 0, wrapping puts each character of a word on its own line.
float Text::preferredHeight() const {
  RectTransform* rt = rectTransform();
  float width = rt ? rt->rect().width : 0.0f;
  TextGenerationSettings s = GetGenerationSettings(Vector2(width, 0));
  return layoutGenerator_.GetPreferredHeight(text_, s);
}

void Text::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  Rect r = GetPixelAdjustedRect();
  generator_.Populate(text_, GetGenerationSettings(r.size()));
  const auto& verts = generator_.verts();
  for (size_t q = 0; q + 3 < verts.size(); q += 4) {
    // Taken before the four vertices are added, since indices count from the helper's start. The
    // second quad starts at 4 and gives triangles 4,5,6 and 6,7,4.
    int start = vh.currentVertCount();
    for (size_t k = 0; k < 4; ++k) vh.AddVert(verts[q + k]);
    vh.AddTriangle(start, start + 1, start + 2);
    vh.AddTriangle(start + 2, start + 3, start);
  }
}

}  // namespace engine
