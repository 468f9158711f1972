#pragma once
#include "engine/core/object.h"
#include "engine/math/color.h"

namespace engine {

// An off-screen image a camera draws into. Headless it keeps the colour it was last cleared to.
class RenderTexture : public Object {
  ENGINE_OBJECT(RenderTexture, Object)

  RenderTexture() = default;
  RenderTexture(int width, int height, int depth = 24);

  int width = 256;
  int height = 256;
  int depth = 24;
  int antiAliasing = 1;

  bool Create();
  void Release();
  bool IsCreated() const { return created_; }
  void DiscardContents() { contents_ = Color::clear(); }

  // What a headless read of the image gives: the last camera clear colour.
  Color contents() const { return contents_; }
  void set_contents(const Color& c) { contents_ = c; }

  // The target reads go to (null: the screen), per world.
  static RenderTexture* active();
  static void set_active(RenderTexture* texture);
  // Made by the current world; ReleaseTemporary destroys it.
  static RenderTexture* GetTemporary(int width, int height, int depth = 0);
  static void ReleaseTemporary(RenderTexture* texture);

  void Fields(FieldVisitor& v) override;

 private:
  bool created_ = false;
  Color contents_ = Color::clear();
};

}  // namespace engine
