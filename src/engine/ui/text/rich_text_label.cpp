/*
 * Turns tagged text with inline sprites into laid-out characters and then into a mesh. Parse
 * produces the elements, LayoutText places them using GlyphOf for their sizes, and ForceMeshUpdate
 * stores the outcome as a RichTextInfo that OnPopulateMesh turns into quads. The setters call
 * Changed, which marks that result stale; textInfo and parsedText rebuild it on demand. The
 * preferred sizes run a separate layout and leave the stored result alone.
 */
#include "engine/ui/text/rich_text_label.h"

#include "engine/core/fields.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/text_layout.h"

namespace engine {

ENGINE_REGISTER(RichTextLabel);

void RichTextLabel::Fields(FieldVisitor& v) {
  MaskableGraphic::Fields(v);
  v("text", text_);
  v("font", font_);
  v("fontSize", fontSize_);
  v("alignment", alignment_);
  v("lineSpacing", lineSpacing_);
  v("enableWordWrapping", enableWordWrapping_);
  v("spriteAsset", spriteAsset_);
}

void RichTextLabel::RegisterMethods(MethodTable& t) { t.Add("set_text", &RichTextLabel::set_text); }

// Any setter that affects the outcome has to end here: the flag refreshes the stored info, and the
// two calls ask for a new mesh and a new layout pass.
void RichTextLabel::Changed() {
  infoDirty_ = true;
  SetVerticesDirty();
  SetLayoutDirty();
}

void RichTextLabel::set_text(const std::string& t) {
  // Setting the same text again costs no rebuild.
  if (t == text_) return;
  text_ = t;
  Changed();
}
void RichTextLabel::set_font(Font* f) {
  font_ = f;
  Changed();
}
void RichTextLabel::set_fontSize(float s) {
  // Zero, negative and NaN sizes all fail the comparison and become 1.
  fontSize_ = s > 0 ? s : 1.0f;
  Changed();
}
void RichTextLabel::set_alignment(TextAnchor a) {
  alignment_ = a;
  Changed();
}
void RichTextLabel::set_lineSpacing(float s) {
  lineSpacing_ = s;
  Changed();
}
void RichTextLabel::set_enableWordWrapping(bool v) {
  enableWordWrapping_ = v;
  Changed();
}
void RichTextLabel::set_spriteAsset(SpriteAsset* a) {
  spriteAsset_ = a;
  Changed();
}

std::vector<TextElement> RichTextLabel::Parse() const {
  RichTextOptions o;
  o.richText = true;
  o.allowSprites = true;
  o.size = fontSize_;
  o.color = color_;
  SpriteAsset* asset = spriteAsset_.get();
  // Without an asset the count is 0, so the parser rejects every sprite index and drops the tag
  // with a warning.
  o.spriteCount = asset ? asset->count() : 0;
  o.spriteByName = [asset](std::string_view n) { return asset ? asset->IndexOf(n) : -1; };
  return ParseRichText(text_, o);
}

// All three layouts in this class measure through this method, so preferred sizes and the drawn
// mesh agree on each element's extent.
GlyphInfo RichTextLabel::GlyphOf(const TextElement& e) const {
  const Font* f = font_.get() ? font_.get() : Font::GetDefault();
  if (e.sprite < 0) return f->Glyph(e.ch, e.size, e.bold);
  // A sprite fills the text's height from the descent to the ascent, as wide as its aspect.
  Sprite* s = spriteAsset_.get() ? spriteAsset_->At(e.sprite) : nullptr;
  GlyphInfo g;
  float height = f->Ascent(e.size) + f->Descent(e.size);
  // At size 36 with the built-in metrics the height is 28.8 + 7.2 = 36, so a 64 by 32 sprite
  // advances 36 * 64 / 32 = 72. A missing sprite or one without height takes a square.
  g.advance = !s || s->rect.height <= 0 ? height : height * s->rect.width / s->rect.height;
  g.min = Vector2(0, -f->Descent(e.size));
  g.max = Vector2(g.advance, f->Ascent(e.size));
  return g;
}

// Always parses and lays out afresh, whether or not the info is stale, and clears the flag at the
// end.
void RichTextLabel::ForceMeshUpdate() {
  elements_ = Parse();
  RectTransform* rt = rectTransform();
  TextLayoutSettings ls;
  // May be null; the default font is then chosen in GlyphOf and again below for the faces and the
  // slant.
  ls.font = font_.get();
  ls.rect = rt ? rt->rect() : Rect();
  ls.alignment = alignment_;
  ls.lineSpacing = lineSpacing_;
  ls.baseSize = fontSize_;
  ls.wrap = enableWordWrapping_;
  ls.truncate = false;
  TextLayoutResult r =
      LayoutText(elements_, ls, [this](const TextElement& e) { return GlyphOf(e); });
  // Starts from an empty record because the sprite count and the character list are built up in
  // the loop.
  info_ = RichTextInfo();
  const Font* font = font_.get() ? font_.get() : Font::GetDefault();
  // Sharing ownership keeps these faces alive with the info, so the glyph keys stored below still
  // index the set they came from if the font is given other faces.
  info_.faces = font->faces;
  info_.lineCount = static_cast<int>(r.lines.size());
  for (size_t i = 0; i < elements_.size(); ++i) {
    const TextElement& e = elements_[i];
    // The layout's elements are read by the same index as the parsed ones, including those that
    // are not visible.
    const PlacedElement& p = r.elements[i];
    RichCharacterInfo ci;
    ci.character = e.ch;
    ci.isSprite = e.sprite >= 0;
    ci.spriteIndex = e.sprite;
    ci.isVisible = p.visible;
    ci.lineNumber = p.line;
    ci.pointSize = e.size;
    ci.color = Color32(e.color);
    ci.bottomLeft = p.min;
    ci.topRight = p.max;
    ci.baseLine = p.cursor.y;
    // Sprites stay upright inside italic text.
    ci.slant = e.italic && !ci.isSprite ? font->ItalicSlant(p.key) : 0.0f;
    ci.glyph = p.key;
    if (ci.isSprite) ++info_.spriteCount;
    info_.characterInfo.push_back(ci);
  }
  info_.characterCount = static_cast<int>(elements_.size());
  infoDirty_ = false;
}

std::string RichTextLabel::parsedText() {
  // elements_ is filled by ForceMeshUpdate, so it has to be current before it is read.
  if (infoDirty_) ForceMeshUpdate();
  return PlainText(elements_);
}

const RichTextInfo& RichTextLabel::textInfo() {
  if (infoDirty_) ForceMeshUpdate();
  return info_;
}

// The width of the text with wrapping off, so lines end only where the layout breaks them for
// other reasons. It parses again because a const method cannot refresh the stored elements.
float RichTextLabel::preferredWidth() const {
  TextLayoutSettings ls;
  ls.font = font_.get();
  ls.baseSize = fontSize_;
  ls.lineSpacing = lineSpacing_;
  ls.wrap = false;
  ls.truncate = false;
  return LayoutText(Parse(), ls, [this](const TextElement& e) { return GlyphOf(e); }).width;
}

float RichTextLabel::preferredHeight() const {
  RectTransform* rt = rectTransform();
  TextLayoutSettings ls;
  ls.font = font_.get();
  // Only the width matters here, as the limit for wrapping; the height can be 0 because truncation
  // is off. Without a RectTransform the width is 0 as well.
  ls.rect = Rect(0, 0, rt ? rt->rect().width : 0.0f, 0);
  ls.baseSize = fontSize_;
  ls.lineSpacing = lineSpacing_;
  ls.wrap = enableWordWrapping_;
  ls.truncate = false;
  return LayoutText(Parse(), ls, [this](const TextElement& e) { return GlyphOf(e); }).height;
}

void RichTextLabel::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  // Lays out again regardless of infoDirty_, so the mesh uses the rect and colour of this moment.
  ForceMeshUpdate();
  for (const RichCharacterInfo& ci : info_.characterInfo) {
    if (!ci.isVisible) continue;
    // Characters span the full 0 to 1 range of their own glyph image; sprites replace this with
    // their place in the texture.
    Vector4 uv(0, 0, 1, 1);
    Color32 c = ci.color;
    if (ci.isSprite) {
      SpriteAsset* asset = spriteAsset_.get();
      if (Sprite* s = asset ? asset->At(ci.spriteIndex) : nullptr) uv = s->outerUV();
      // A sprite keeps its own colours and takes only the opacity of the surrounding text.
      c = Color32(255, 255, 255, ci.color.a);
    }
    // Indices are relative to the vertices already added: the second quad starts at 4 and uses
    // triangles 4-5-6 and 6-7-4.
    int start = vh.currentVertCount();
    const std::array<Vector2, 4> q = QuadCorners(ci.bottomLeft, ci.topRight, ci.baseLine, ci.slant);
    vh.AddVert(Vector3(q[0].x, q[0].y), c, Vector4(uv.x, uv.y));
    vh.AddVert(Vector3(q[1].x, q[1].y), c, Vector4(uv.x, uv.w));
    vh.AddVert(Vector3(q[2].x, q[2].y), c, Vector4(uv.z, uv.w));
    vh.AddVert(Vector3(q[3].x, q[3].y), c, Vector4(uv.z, uv.y));
    vh.AddTriangle(start, start + 1, start + 2);
    vh.AddTriangle(start + 2, start + 3, start);
  }
}

}  // namespace engine
