#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/resource_request.h"
#include "engine/core/object.h"
#include "engine/routine/async_operation.h"

namespace engine {

// Loads what the content pack keeps under <assetsRoot>/Resources (and then the content
// generated beside it, see AppState::generatedRoot) by path (no extension, "/"-separated,
// case-sensitive) and kind. Assets are cached per world and owned by it;
// callers get raw pointers for the call, or keep a Ref. A missing asset gives null and a
// warning naming the path and kind; a broken file gives null and an error.
//
// Kinds and files (a kind's loader is chosen by the file's extension):
//   rank  0  GameObject   .prefab       object template (its root; clone it with Instantiate)
//   rank 10  SettingsAsset .asset       {"type": "TypeName", ...fields}
//   rank 20  SpriteAtlas  .spriteatlas
//   rank 30  Sprite       .sprite
//   rank 40  Texture2D    .png
//   rank 45  Sprite       .png          the whole texture as one sprite
//   rank 50  TextAsset    .txt .csv .json .bytes
//   rank 100 (default) the kinds other modules register (audio clips, materials, ...)
// An untyped Load of a path that several files share takes the lowest rank, then the kind's
// name, then the extension. Loading a component kind gives that component of the template.
class Resources {
 public:
  template <class T>
  static T* Load(std::string_view path) {
    return dynamic_cast<T*>(Load(path, T::StaticType()));
  }
  static Object* Load(std::string_view path, const TypeInfo& kind);
  static Object* Load(std::string_view path);

  // Whether an asset of the kind is at the path, without loading it or warning.
  template <class T>
  static bool Exists(std::string_view path) {
    return Exists(path, T::StaticType());
  }
  static bool Exists(std::string_view path, const TypeInfo& kind);

  // Every asset of the kind in the folder and below ("" for all), in path order.
  template <class T>
  static std::vector<T*> LoadAll(std::string_view folder) {
    std::vector<T*> out;
    for (Object* o : LoadAll(folder, T::StaticType()))
      if (auto* t = dynamic_cast<T*>(o)) out.push_back(t);
    return out;
  }
  static std::vector<Object*> LoadAll(std::string_view folder, const TypeInfo& kind);

  // Completes no earlier than the next frame.
  static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path, const TypeInfo& kind);
  template <class T>
  static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path) {
    return LoadAsync(path, T::StaticType());
  }

  // At the next frame, destroys every loaded asset that no object of a loaded scene refers
  // to through its serialised fields (directly or through other assets). An asset held only
  // by a handle in code counts as unused.
  static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
  // Destroys one loaded asset at once (not objects or components); the next Load reads it again.
  static void UnloadAsset(Object* asset);
};

}  // namespace engine
