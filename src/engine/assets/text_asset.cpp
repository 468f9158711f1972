/*
 * Loads a file's contents unchanged into a TextAsset and registers that loader for four
 * extensions. The byte order mark is dropped only when text() is called, so bytes() and dataSize()
 * still cover the whole file.
 */
#include "engine/assets/text_asset.h"

#include "engine/app/file_io.h"
#include "engine/assets/resource_loader.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"

namespace engine {

ENGINE_REGISTER(TextAsset);

void TextAsset::Fields(FieldVisitor& v) {
  Object::Fields(v);
  v("data", data_);
}

// The view points into data_, so it must not outlive the asset. A file of the mark followed by
// "hi" gives "hi" here, while dataSize() is 5.
std::string_view TextAsset::text() const {
  std::string_view s = data_;
  if (s.size() >= 3 && s.substr(0, 3) == "\xEF\xBB\xBF") s.remove_prefix(3);
  return s;
}

namespace {
std::unique_ptr<Object> LoadText(const std::string& fullPath, const std::string&) {
  std::string error;
  auto contents = ReadWholeFile(fullPath, &error);
  if (!contents) {
    Log::Error("TextAsset: " + error);
    return nullptr;
  }
  // Moved rather than copied, so a large file is not held twice.
  return std::make_unique<TextAsset>(std::move(*contents));
}
}  // namespace

ENGINE_RESOURCE_LOADER(ResourceLoader{&TextAsset::StaticType(),
                                      {".txt", ".csv", ".json", ".bytes"},
                                      LoadText,
                                      50,
                                      {}});

}  // namespace engine
