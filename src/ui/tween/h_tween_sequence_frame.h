#pragma once
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"
#include "ui/tween/sequence_frame_player.h"

// Plays a sprite list on the UI image of its object.
class HTweenSequenceFrame : public SequenceFramePlayer<engine::Image> {
  ENGINE_OBJECT(HTweenSequenceFrame, SequenceFramePlayer<engine::Image>)

  using SequenceFramePlayer::Play;
  void Play() { Resume(); }
  float showerWidth() const { return shower.get() ? shower->rectTransform()->rect().width : 0; }
  float showerHeight() const { return shower.get() ? shower->rectTransform()->rect().height : 0; }

 protected:
  void Show(engine::Image& image, engine::Sprite* sprite) override { image.set_overrideSprite(sprite); }
};

// Plays a sprite list on the sprite renderer of its object.
class HTweenSpriteSequenceFrame : public SequenceFramePlayer<engine::SpriteRenderer> {
  ENGINE_OBJECT(HTweenSpriteSequenceFrame, SequenceFramePlayer<engine::SpriteRenderer>)

  void Continue() { Resume(); }

 protected:
  void Show(engine::SpriteRenderer& renderer, engine::Sprite* sprite) override { renderer.set_sprite(sprite); }
};
