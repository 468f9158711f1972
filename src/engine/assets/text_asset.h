#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/object.h"

namespace engine {

// The contents of a .txt, .csv, .json or .bytes file of the content pack.
class TextAsset : public Object {
  ENGINE_OBJECT(TextAsset, Object)

  TextAsset() = default;
  explicit TextAsset(std::string contents) : data_(std::move(contents)) {}
  void Fields(FieldVisitor& v) override;

  // The contents as text, without a leading UTF-8 byte order mark.
  std::string_view text() const;
  // The raw file contents.
  std::span<const uint8_t> bytes() const {
    return {reinterpret_cast<const uint8_t*>(data_.data()), data_.size()};
  }
  long dataSize() const { return static_cast<long>(data_.size()); }

 private:
  std::string data_;
};

}  // namespace engine
