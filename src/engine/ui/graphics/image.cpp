/*
 * Builds the mesh for a sprite and tests hits against the sprite's alpha. Setters dirty what they
 * affect: a new sprite or type may change the preferred size, so layout is marked too, while fill
 * and aspect settings only redo the vertices. OnPopulateMesh gathers the settings into an
 * ImageMeshInput and picks the generator by type. Sprite pixels become UI units when divided by
 * pixelsPerUnit; the hit test goes the other way.
 */
#include "engine/ui/graphics/image.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics/image_mesh.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

ENGINE_REGISTER(Image);

void Image::Fields(FieldVisitor& v) {
  MaskableGraphic::Fields(v);
  v("sprite", sprite_);
  v("overrideSprite", overrideSprite_);
  v("type", type_);
  v("preserveAspect", preserveAspect_);
  v("fillCenter", fillCenter_);
  v("fillMethod", fillMethod_);
  v("fillAmount", fillAmount_);
  v("fillClockwise", fillClockwise_);
  v("fillOrigin", fillOrigin_);
  v("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier_);
  v("alphaHitTestMinimumThreshold", alphaHitTestMinimumThreshold_);
}

Sprite* Image::activeSprite() const {
  Sprite* o = overrideSprite_.get();
  return o ? o : sprite_.get();
}

void Image::set_sprite(Sprite* s) {
  if (sprite_.get() == s) return;
  sprite_ = s;
  SetAllDirty();
}
void Image::set_overrideSprite(Sprite* s) {
  if (overrideSprite_.get() == s) return;
  overrideSprite_ = s;
  SetAllDirty();
}
void Image::set_type(ImageType t) {
  if (t == type_) return;
  type_ = t;
  SetAllDirty();
}
void Image::set_preserveAspect(bool v) {
  if (v == preserveAspect_) return;
  preserveAspect_ = v;
  SetVerticesDirty();
}
void Image::set_fillCenter(bool v) {
  if (v == fillCenter_) return;
  fillCenter_ = v;
  SetVerticesDirty();
}
// Origins differ by method, so an old value such as 3 may not exist in the new one; it goes back
// to 0.
void Image::set_fillMethod(FillMethod m) {
  if (m == fillMethod_) return;
  fillMethod_ = m;
  fillOrigin_ = 0;
  SetVerticesDirty();
}
void Image::set_fillAmount(float v) {
  // Clamped before the comparison, so setting 1.5 on a full image rebuilds nothing.
  v = Mathf::Clamp01(v);
  if (v == fillAmount_) return;
  fillAmount_ = v;
  SetVerticesDirty();
}
void Image::set_fillClockwise(bool v) {
  if (v == fillClockwise_) return;
  fillClockwise_ = v;
  SetVerticesDirty();
}
void Image::set_fillOrigin(int v) {
  if (v == fillOrigin_) return;
  fillOrigin_ = v;
  SetVerticesDirty();
}
void Image::set_pixelsPerUnitMultiplier(float v) {
  // The floor keeps the multiplier above zero, as sizes are divided by pixelsPerUnit.
  pixelsPerUnitMultiplier_ = std::max(0.01f, v);
  SetVerticesDirty();
}

// Missing or non-positive densities count as 100. A sprite at 200 under a canvas reference of 100
// gives 2 with multiplier 1, so 64 sprite pixels span 32 units.
float Image::pixelsPerUnit() const {
  Sprite* s = activeSprite();
  float spritePpu = s && s->pixelsPerUnit > 0 ? s->pixelsPerUnit : 100.0f;
  Canvas* c = canvas();
  float reference = c ? c->referencePixelsPerUnit() : 100.0f;
  if (reference <= 0) reference = 100.0f;
  return spritePpu / reference * pixelsPerUnitMultiplier_;
}

bool Image::hasBorder() const {
  Sprite* s = activeSprite();
  return s && s->border.sqrMagnitude() > 0;
}

void Image::SetNativeSize() {
  Sprite* s = activeSprite();
  RectTransform* rt = rectTransform();
  if (!s || !rt) return;
  float ppu = pixelsPerUnit();
  // With both anchors at one point the size delta is the whole size, not an addition to a
  // stretched area.
  rt->set_anchorMax(rt->anchorMin());
  rt->set_sizeDelta(Vector2(s->rect.width / ppu, s->rect.height / ppu));
  SetAllDirty();
}

float Image::preferredWidth() const {
  Sprite* s = activeSprite();
  if (!s) return 0;
  // Sliced and tiled images ask only for their borders, as the middle can take any size: 8 + 8
  // pixels at 2 pixels per unit give 8 units.
  if (type_ == ImageType::Sliced || type_ == ImageType::Tiled)
    return (s->border.x + s->border.z) / pixelsPerUnit();
  return s->rect.width / pixelsPerUnit();
}

float Image::preferredHeight() const {
  Sprite* s = activeSprite();
  if (!s) return 0;
  if (type_ == ImageType::Sliced || type_ == ImageType::Tiled)
    return (s->border.y + s->border.w) / pixelsPerUnit();
  return s->rect.height / pixelsPerUnit();
}

void Image::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  ImageMeshInput in;
  in.rect = GetPixelAdjustedRect();
  if (RectTransform* rt = rectTransform()) in.pivot = rt->pivot();
  in.color = vertexColor();
  in.sprite = activeSprite();
  in.pixelsPerUnit = pixelsPerUnit();
  in.preserveAspect = preserveAspect_;
  in.fillCenter = fillCenter_;
  in.fillMethod = fillMethod_;
  in.fillAmount = fillAmount_;
  in.fillClockwise = fillClockwise_;
  in.fillOrigin = fillOrigin_;
  // With no sprite, every type draws as a simple image.
  if (!in.sprite) {
    GenerateSimpleImage(vh, in);
    return;
  }
  switch (type_) {
    case ImageType::Simple:
      GenerateSimpleImage(vh, in);
      break;
    case ImageType::Sliced:
      GenerateSlicedImage(vh, in);
      break;
    case ImageType::Tiled:
      GenerateTiledImage(vh, in);
      break;
    case ImageType::Filled:
      GenerateFilledImage(vh, in);
      break;
  }
}

namespace {
// Maps a position along one axis of the drawn rect to sprite pixels, keeping borders at their
// pixel size when sliced.
float MapAxis(float local, float rectSize, float spriteSize, float borderMin, float borderMax,
              float ppu, bool sliced) {
  if (rectSize <= 0) return 0;
  if (!sliced) return local / rectSize * spriteSize;
  // For a 100 unit rect, a 32 pixel sprite, borders of 8 and ppu 1: 4 maps to 4, 96 to 28, and 50
  // to 8 + 42 / 84 * 16 = 16.
  float bMin = borderMin / ppu, bMax = borderMax / ppu;
  if (local < bMin) return local * ppu;
  if (local > rectSize - bMax) return spriteSize - (rectSize - local) * ppu;
  float middle = rectSize - bMin - bMax;
  float spriteMiddle = spriteSize - borderMin - borderMax;
  return middle > 0 ? borderMin + (local - bMin) / middle * spriteMiddle : borderMin;
}
}  // namespace

bool Image::IsRaycastLocationValid(Vector2 sp, const ICanvasCamera* cam) const {
  if (alphaHitTestMinimumThreshold_ <= 0) return true;
  if (alphaHitTestMinimumThreshold_ > 1) return false;
  Sprite* s = activeSprite();
  if (!s) return true;
  Texture2D* tex = s->texture.get();
  // Without readable pixels the ray passes as if there were no threshold; the error is logged once
  // per image.
  if (!tex || !tex->isReadable || tex->width() == 0 || tex->height() == 0) {
    if (!warnedUnreadable_) {
      Log::Error("Image alpha hit test needs a readable sprite texture", this);
      warnedUnreadable_ = true;
    }
    return true;
  }
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), sp, cam, local))
    return false;
  Rect r = GetPixelAdjustedRect();
  float ppu = pixelsPerUnit();
  bool sliced = type_ == ImageType::Sliced && hasBorder();
  float px = MapAxis(local.x - r.x, r.width, s->rect.width, s->border.x, s->border.z, ppu, sliced);
  float py = MapAxis(local.y - r.y, r.height, s->rect.height, s->border.y, s->border.w, ppu, sliced);
  if (type_ == ImageType::Tiled && s->rect.width > 0 && s->rect.height > 0) {
    // Tiles repeat, so the remainder gives the place within one: 70 pixels along a 32 pixel sprite
    // is pixel 6.
    px = std::fmod((local.x - r.x) * ppu, s->rect.width);
    py = std::fmod((local.y - r.y) * ppu, s->rect.height);
  }
  // The sprite may be part of a larger texture, so its offset is added: pixel 16 of a sprite at x
  // 64 in a 256 wide texture gives u = 0.3125.
  float u = (s->rect.x + px) / static_cast<float>(tex->width());
  float v = (s->rect.y + py) / static_cast<float>(tex->height());
  return tex->GetPixelBilinear(u, v).a >= alphaHitTestMinimumThreshold_;
}

}  // namespace engine
