/*
 * Holds vertex arrays with one index list per sub-mesh, and builds bounds, normals and combined
 * meshes from them. Triangle lists are checked against the current vertex count when they are set,
 * so vertices have to be set first. The vertex setters only replace their array; bounds are
 * refitted by setting triangles, by combining, or by calling RecalculateBounds.
 */
#include "engine/render/mesh.h"

#include <string>

#include "engine/core/fields.h"
#include "engine/core/log.h"

namespace engine {

ENGINE_REGISTER(Mesh);

// Copies each array in full, so edits to the copy leave the source alone. A new data member has to
// be added to this list as well.
Mesh::Mesh(const Mesh& source)
    : Object(),
      isReadable(source.isReadable),
      vertices_(source.vertices_),
      normals_(source.normals_),
      uv_(source.uv_),
      colors_(source.colors_),
      subMeshes_(source.subMeshes_),
      bounds_(source.bounds_) {
  set_name(source.name());
}

// Leaves bounds_ and the triangle lists as they were. After moving vertices without setting
// triangles again, call RecalculateBounds.
void Mesh::set_vertices(std::vector<Vector3> v) { vertices_ = std::move(v); }
void Mesh::set_normals(std::vector<Vector3> n) { normals_ = std::move(n); }
void Mesh::set_uv(std::vector<Vector2> uv) { uv_ = std::move(uv); }
void Mesh::set_colors(std::vector<Color> c) { colors_ = std::move(c); }

std::vector<int> Mesh::triangles() const {
  std::vector<int> all;
  for (auto& s : subMeshes_) all.insert(all.end(), s.begin(), s.end());
  return all;
}

// A refused list returns before anything changes, so the old triangles and bounds survive. An
// accepted one replaces all sub-meshes with a single one.
void Mesh::set_triangles(std::vector<int> t) {
  if (!ValidTriangles(t, 0)) return;
  subMeshes_.assign(1, std::move(t));
  RecalculateBounds();
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
  // Static because the method returns a reference, which must outlive the call even for a bad
  // index.
  static const std::vector<int> kNone;
  if (subMesh < 0 || subMesh >= subMeshCount()) {
    Log::Error("Mesh '" + name() + "': sub-mesh index " + std::to_string(subMesh) + " out of range");
    return kNone;
  }
  return subMeshes_[static_cast<size_t>(subMesh)];
}

// The sub-mesh must already exist, so raise the count with set_subMeshCount first. Pass false for
// calculateBounds when filling several sub-meshes, and refit once at the end.
void Mesh::SetTriangles(std::vector<int> t, int subMesh, bool calculateBounds) {
  if (subMesh < 0 || subMesh >= subMeshCount()) {
    Log::Error("Mesh '" + name() + "': sub-mesh index " + std::to_string(subMesh) + " out of range");
    return;
  }
  if (!ValidTriangles(t, subMesh)) return;
  subMeshes_[static_cast<size_t>(subMesh)] = std::move(t);
  if (calculateBounds) RecalculateBounds();
}

// An empty list passes, which is how a sub-mesh is emptied. With 4 vertices the valid indices are
// 0 to 3.
bool Mesh::ValidTriangles(const std::vector<int>& t, int subMesh) const {
  if (t.size() % 3 != 0) {
    Log::Error("Mesh '" + name() + "': triangle list of sub-mesh " + std::to_string(subMesh) +
               " is not a multiple of 3");
    return false;
  }
  for (int i : t) {
    if (i < 0 || i >= vertexCount()) {
      Log::Error("Mesh '" + name() + "': triangle index " + std::to_string(i) +
                 " is outside the " + std::to_string(vertexCount()) + " vertices");
      return false;
    }
  }
  return true;
}

// Shrinking drops the last sub-meshes with their triangles, growing adds empty ones, and a
// negative count acts as 0.
void Mesh::set_subMeshCount(int count) {
  subMeshes_.resize(static_cast<size_t>(count < 0 ? 0 : count));
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starting from the first vertex instead of the origin keeps the box from stretching to a point
  // the mesh may not contain.
  Vector3 lo = vertices_[0], hi = vertices_[0];
  for (auto& v : vertices_) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  bounds_.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> n(vertices_.size(), Vector3::zero());
  for (auto& sub : subMeshes_) {
    for (size_t i = 0; i + 2 < sub.size(); i += 3) {
      auto a = static_cast<size_t>(sub[i]), b = static_cast<size_t>(sub[i + 1]),
           c = static_cast<size_t>(sub[i + 2]);
      // Clockwise front faces in a left-handed frame face the viewer.
      Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
      n[a] += face;
      n[b] += face;
      n[c] += face;
    }
  }
  for (auto& v : n) v = v.normalized();
  normals_ = std::move(n);
}

void Mesh::Clear(bool) {
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  colors_.clear();
  // Empties the lists but keeps their number, so SetTriangles accepts the same sub-mesh indices
  // afterwards.
  for (auto& s : subMeshes_) s.clear();
  bounds_ = Bounds();
}

void Mesh::CombineMeshes(const std::vector<CombineInstance>& instances, bool mergeSubMeshes,
                         bool useMatrices) {
  // Results are gathered in locals and moved in at the end, so this mesh can itself be one of the
  // instances.
  std::vector<Vector3> verts, norms;
  std::vector<Vector2> uvs;
  std::vector<Color> cols;
  std::vector<std::vector<int>> subs;
  bool anyNormals = false, anyUv = false, anyColors = false;
  // If one mesh has normals, uvs or colours, the result needs them for all its vertices. Knowing
  // this up front lets the loop below pad the others and keep the arrays in step.
  for (auto& ci : instances)
    if (IsAlive(ci.mesh)) {
      anyNormals |= !ci.mesh->normals_.empty();
      anyUv |= !ci.mesh->uv_.empty();
      anyColors |= !ci.mesh->colors_.empty();
    }
  if (mergeSubMeshes) subs.emplace_back();
  for (auto& ci : instances) {
    Mesh* m = ci.mesh;
    if (!IsAlive(m)) {
      Log::Warning("CombineMeshes: skipping an instance without a mesh");
      continue;
    }
    if (ci.subMeshIndex < 0 || ci.subMeshIndex >= m->subMeshCount()) {
      Log::Error("CombineMeshes: sub-mesh " + std::to_string(ci.subMeshIndex) + " of '" +
                 m->name() + "' does not exist");
      continue;
    }
    // Shifts this instance's indices past the vertices already gathered: after a 4-vertex mesh,
    // index 2 becomes 6.
    int base = static_cast<int>(verts.size());
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling,
    // where the plain matrix would tilt them.
    Matrix4x4 normalMatrix = ci.transform.inverse().transpose();
    // The mesh's whole vertex array is copied even though one sub-mesh is used, so its indices
    // need only the offset.
    size_t n = m->vertices_.size();
    for (size_t i = 0; i < n; ++i) {
      verts.push_back(useMatrices ? ci.transform.MultiplyPoint3x4(m->vertices_[i]) : m->vertices_[i]);
      if (anyNormals) {
        Vector3 nv = i < m->normals_.size() ? m->normals_[i] : Vector3::zero();
        norms.push_back(useMatrices ? normalMatrix.MultiplyVector(nv).normalized() : nv);
      }
      if (anyUv) uvs.push_back(i < m->uv_.size() ? m->uv_[i] : Vector2::zero());
      if (anyColors) cols.push_back(i < m->colors_.size() ? m->colors_[i] : Color::white());
    }
    // Skipped instances never get here, so they leave no empty sub-mesh and later ones move down a
    // place.
    if (!mergeSubMeshes) subs.emplace_back();
    std::vector<int>& out = subs.back();
    const auto& tris = m->subMeshes_[static_cast<size_t>(ci.subMeshIndex)];
    // A mirroring matrix turns faces inside out; swapping two corners keeps them facing out.
    bool flip = useMatrices && ci.transform.determinant() < 0;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
      out.push_back(tris[i] + base);
      out.push_back(tris[i + (flip ? 2 : 1)] + base);
      out.push_back(tris[i + (flip ? 1 : 2)] + base);
    }
  }
  vertices_ = std::move(verts);
  normals_ = std::move(norms);
  uv_ = std::move(uvs);
  colors_ = std::move(cols);
  subMeshes_ = std::move(subs);
  RecalculateBounds();
}

void Mesh::Fields(FieldVisitor& v) {
  Object::Fields(v);
  v("vertices", vertices_);
  v("normals", normals_);
  v("uv", uv_);
  v("colors", colors_);
  v("subMeshes", subMeshes_);
  v("isReadable", isReadable);
  v("boundsCenter", bounds_.center);
  v("boundsExtents", bounds_.extents);
}

}  // namespace engine
