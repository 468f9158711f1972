/*
 * Passes one index on to the listed replacers in order, skipping empty references; each checks it
 * against its own array.
 */
#include "ui/controls/image_sprite_replace_group.h"

ENGINE_REGISTER(ImageSpriteReplaceGroup);

void ImageSpriteReplaceGroup::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("imageSpriteReplaces", imageSpriteReplaces);
}

void ImageSpriteReplaceGroup::SetIndex(int index) {
  for (const auto& member : imageSpriteReplaces)
    if (ImageSpriteReplace* replace = member.get()) replace->SetIndex(index);
}
