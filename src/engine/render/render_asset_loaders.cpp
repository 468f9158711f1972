// Content-pack readers for materials (.mat) and meshes (.mesh).
#include <memory>
#include <string>

#include "engine/assets/resource_loader.h"
#include "engine/core/log.h"
#include "engine/render/json_read.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/shader.h"

namespace engine {
namespace {

using nlohmann::json;
namespace jr = jsonread;

// Calls f(name, value) for each member of the object under `key`. A missing section is skipped
// silently and one of the wrong kind with a warning, so neither stops the rest of the material
// from loading.
template <class F>
void ForEachEntry(const json& doc, const char* key, F&& f) {
  auto it = doc.find(key);
  if (it == doc.end()) return;
  if (!it->is_object()) {
    Log::Warning(std::string("Material: \"") + key + "\" should be an object of name: value");
    return;
  }
  for (auto& [name, value] : it->items()) f(name, value);
}

// Gives null only when no document could be read. Anything else that is absent or of the wrong
// kind is passed over, and the material is returned with what could be set.
std::unique_ptr<Object> LoadMaterial(const std::string& fullPath, const std::string& resourcePath) {
  auto doc = jr::ParseObjectFile(fullPath, "material");
  if (!doc) return nullptr;
  auto m = std::make_unique<Material>();
  m->set_name(jr::LeafName(resourcePath));
  std::string shaderName = jr::String(*doc, "shader");
  if (shaderName.empty()) Log::Warning("Material '" + resourcePath + "' names no shader");
  else m->set_shader(Shader::Find(shaderName));
  m->set_renderQueue(jr::Int(*doc, "renderQueue", -1));
  m->enableInstancing = jr::Bool(*doc, "enableInstancing", false);
  ForEachEntry(*doc, "colors", [&](const std::string& n, const json& v) { m->SetColor(n, jr::AsColor(v)); });
  ForEachEntry(*doc, "floats", [&](const std::string& n, const json& v) {
    // An entry that is not a number is skipped, so the property stays unset instead of becoming 0.
    if (v.is_number()) m->SetFloat(n, v.get<float>());
  });
  ForEachEntry(*doc, "ints", [&](const std::string& n, const json& v) {
    // Read as a double and cut toward zero: 2.9 is stored as 2 and -2.9 as -2.
    if (v.is_number()) m->SetInt(n, static_cast<int>(v.get<double>()));
  });
  ForEachEntry(*doc, "vectors", [&](const std::string& n, const json& v) { m->SetVector(n, jr::AsVector4(v)); });
  ForEachEntry(*doc, "textures", [&](const std::string& n, const json& v) {
    // {"asset": "Path"} or a bare path, with optional offset and scale.
    std::string path = v.is_string() ? v.get<std::string>() : jr::String(v, "asset");
    // An entry without a path still goes on to its offset and scale.
    if (!path.empty()) m->SetTextureAssetPath(n, path);
    if (v.is_object() && v.contains("offset")) m->SetTextureOffset(n, jr::AsVector2(v["offset"]));
    if (v.is_object() && v.contains("scale")) m->SetTextureScale(n, jr::AsVector2(v["scale"], {1, 1}));
  });
  if (auto it = doc->find("keywords"); it != doc->end() && it->is_array())
    for (auto& k : *it)
      if (k.is_string()) m->EnableKeyword(k.get<std::string>());
  return m;
}

// Converts each element of the array under `key`. A missing key and a value that is not an array
// both give an empty list, which LoadMesh takes as a channel that was not supplied.
template <class T, class F>
std::vector<T> ReadList(const json& doc, const char* key, F&& convert) {
  std::vector<T> out;
  auto it = doc.find(key);
  if (it == doc.end() || !it->is_array()) return out;
  for (auto& e : *it) out.push_back(convert(e));
  return out;
}

std::vector<int> ReadIndices(const json& list) {
  std::vector<int> out;
  if (!list.is_array()) return out;
  // A bad entry becomes 0 and is not left out, since dropping it would shift every later index
  // into another corner: six entries with one bad still make two triangles.
  for (auto& i : list) out.push_back(i.is_number() ? static_cast<int>(i.get<double>()) : 0);
  return out;
}

// The order matters: vertices come first because their count checks the other channels, then the
// triangles, and last the bounds and normals derived from them.
std::unique_ptr<Object> LoadMesh(const std::string& fullPath, const std::string& resourcePath) {
  auto doc = jr::ParseObjectFile(fullPath, "mesh");
  if (!doc) return nullptr;
  auto m = std::make_unique<Mesh>();
  m->set_name(jr::LeafName(resourcePath));
  m->set_vertices(ReadList<Vector3>(*doc, "vertices", [](const json& v) { return jr::AsVector3(v); }));
  size_t n = m->vertices().size();
  auto normals = ReadList<Vector3>(*doc, "normals", [](const json& v) { return jr::AsVector3(v); });
  auto uv = ReadList<Vector2>(*doc, "uv", [](const json& v) { return jr::AsVector2(v); });
  auto colors = ReadList<Color>(*doc, "colors", [](const json& v) { return jr::AsColor(v); });
  // Per-vertex channels must match the vertex count; a mismatched one is dropped.
  auto channel = [&](auto& list, const char* what, auto set) {
    if (list.empty()) return;
    // With 4 vertices and 3 normals, the normals are logged and dropped but the mesh still loads.
    if (list.size() != n) {
      Log::Error("Mesh '" + resourcePath + "': " + what + " count " + std::to_string(list.size()) +
                 " does not match " + std::to_string(n) + " vertices; ignored");
      return;
    }
    set(std::move(list));
  };
  channel(normals, "normal", [&](auto l) { m->set_normals(std::move(l)); });
  channel(uv, "uv", [&](auto l) { m->set_uv(std::move(l)); });
  channel(colors, "colour", [&](auto l) { m->set_colors(std::move(l)); });
  // "triangles" is read only when "subMeshes" is missing or is not an array; an empty "subMeshes"
  // array still wins and gives a count of 0.
  if (auto it = doc->find("subMeshes"); it != doc->end() && it->is_array()) {
    // The count is set before the loop so that each index passed to SetTriangles already has its
    // submesh.
    m->set_subMeshCount(static_cast<int>(it->size()));
    for (size_t i = 0; i < it->size(); ++i) m->SetTriangles(ReadIndices((*it)[i]), static_cast<int>(i), false);
  } else if (auto t = doc->find("triangles"); t != doc->end()) {
    m->set_subMeshCount(1);
    m->SetTriangles(ReadIndices(*t), 0, false);
  }
  m->RecalculateBounds();
  // Asks the mesh and not the file, so normals dropped for a wrong count are generated as well.
  if (m->normals().empty() && m->subMeshCount() > 0) m->RecalculateNormals();
  return m;
}

}  // namespace

namespace {
// Ties one object type and one file extension to the function that reads it. The loader keeps the
// address of `kind`, so that object must outlive it.
template <class F>
ResourceLoader MakeLoader(const TypeInfo& kind, const char* extension, F&& load) {
  ResourceLoader loader;
  loader.kind = &kind;
  loader.extensions = {extension};
  loader.load = std::forward<F>(load);
  return loader;
}
}  // namespace

ENGINE_RESOURCE_LOADER(MakeLoader(Material::StaticType(), ".mat", LoadMaterial));
ENGINE_RESOURCE_LOADER(MakeLoader(Mesh::StaticType(), ".mesh", LoadMesh));

}  // namespace engine
