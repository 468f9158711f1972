#pragma once
#include <string>

namespace engine {

class ContentContext;
class Sprite;

// Checks a sprite read from content against its texture: a rect inside the texture with a
// size, a positive pixelsPerUnit, and triangles that index its vertices.
void ValidateSprite(const Sprite& sprite, ContentContext& ctx, const std::string& where);

}  // namespace engine
