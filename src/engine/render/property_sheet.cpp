/*
 * Lets shader properties be addressed by integer id over maps that are keyed by text. Ids are
 * worked out from the keys at each lookup, so no reverse table has to be kept in step with the
 * maps, and a lookup by id costs a pass over the keys.
 */
#include "engine/render/property_sheet.h"

#include <charconv>

#include "engine/core/fields.h"
#include "engine/render/property_id.h"

namespace engine {

int PropertySheet::KeyId(const std::string& key) {
  if (!key.empty() && key[0] == '#') {
    int id = 0;
    // "#-12" gives -12, the reverse of KeyForUnnamedId(-12); with no digits after the mark, id
    // stays 0.
    std::from_chars(key.data() + 1, key.data() + key.size(), id);
    return id;
  }
  return PropertyNameId(key);
}

std::string PropertySheet::KeyForUnnamedId(int id) { return "#" + std::to_string(id); }

std::string PropertySheet::KnownName(int id) const {
  std::string found;
  auto scan = [&](const auto& map) {
    // The first map with a match decides the spelling, so the later scans do nothing.
    if (!found.empty()) return;
    for (auto& kv : map)
      if (KeyId(kv.first) == id) {
        found = kv.first;
        return;
      }
  };
  scan(floats);
  scan(ints);
  scan(colors);
  scan(vectors);
  scan(textures);
  scan(textureOffsets);
  scan(textureScales);
  return found;
}

bool PropertySheet::Contains(int id) const { return !KnownName(id).empty(); }

bool PropertySheet::empty() const {
  return floats.empty() && ints.empty() && colors.empty() && vectors.empty() && textures.empty() &&
         textureOffsets.empty() && textureScales.empty();
}

void PropertySheet::Clear() { *this = PropertySheet{}; }

std::vector<std::string> PropertySheet::TextureNames() const {
  std::vector<std::string> names;
  for (auto& kv : textures) names.push_back(kv.first);
  return names;
}

void PropertySheet::Fields(FieldVisitor& v) {
  v("floats", floats);
  v("ints", ints);
  v("colors", colors);
  v("vectors", vectors);
  v("textures", textures);
  v("textureOffsets", textureOffsets);
  v("textureScales", textureScales);
}

}  // namespace engine
