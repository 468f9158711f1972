#pragma once
#include <string>

// Marks a field as a resource path below `parentPath`; nothing reads it.
struct AssetPathAttribute {
  AssetPathAttribute() = default;
  explicit AssetPathAttribute(std::string parentPath) : parentPath(std::move(parentPath)) {}

  std::string parentPath;
};
