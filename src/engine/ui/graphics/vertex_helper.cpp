/*
 * Collects vertices and triangle indices for a UI mesh. Vertices must be added before the
 * triangles that use them, because indices are checked against the current count. AddTriangle()
 * and SetContents() are the two ways into the index list, so it holds whole triangles with valid
 * indices, and the export methods read it without further checks.
 */
#include "engine/ui/graphics/vertex_helper.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

void VertexHelper::Clear() {
  verts_.clear();
  indices_.clear();
}

void VertexHelper::AddVert(const Vector3& position, Color32 color, const Vector4& uv0) {
  // Fields not set here keep the UIVertex defaults, such as the normal (0, 0, -1).
  UIVertex v;
  v.position = position;
  v.color = color;
  v.uv0 = uv0;
  verts_.push_back(v);
}

void VertexHelper::AddVert(const Vector3& position, Color32 color, const Vector4& uv0,
                           const Vector4& uv1, const Vector3& normal, const Vector4& tangent) {
  UIVertex v;
  v.position = position;
  v.color = color;
  v.uv0 = uv0;
  v.uv1 = uv1;
  v.normal = normal;
  v.tangent = tangent;
  verts_.push_back(v);
}

void VertexHelper::AddTriangle(int a, int b, int c) {
  int n = currentVertCount();
  // One bad index drops the whole triangle, which keeps the list in groups of three.
  if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
    Log::Error("VertexHelper.AddTriangle: index out of range (" + std::to_string(n) + " vertices)");
    return;
  }
  indices_.insert(indices_.end(), {a, b, c});
}

void VertexHelper::AddUIVertexQuad(const std::array<UIVertex, 4>& quad) {
  int start = currentVertCount();
  for (const UIVertex& v : quad) verts_.push_back(v);
  AddTriangle(start, start + 1, start + 2);
  AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexStream(const std::vector<UIVertex>& verts,
                                     const std::vector<int>& indices) {
  int start = currentVertCount();
  verts_.insert(verts_.end(), verts.begin(), verts.end());
  // Incoming indices count from the stream's own first vertex, hence the offset. One or two left
  // over at the end are ignored: five indices give one triangle.
  for (size_t i = 0; i + 2 < indices.size(); i += 3)
    AddTriangle(start + indices[i], start + indices[i + 1], start + indices[i + 2]);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& verts) {
  int start = currentVertCount();
  verts_.insert(verts_.end(), verts.begin(), verts.end());
  // Each three vertices form a triangle; leftover ones are stored but stay unused by any triangle.
  for (int i = 0; i + 2 < static_cast<int>(verts.size()); i += 3)
    AddTriangle(start + i, start + i + 1, start + i + 2);
}

void VertexHelper::PopulateUIVertex(UIVertex& v, int i) const {
  // On a bad index the caller's vertex is left as it was.
  if (i < 0 || i >= currentVertCount()) {
    Log::Error("VertexHelper.PopulateUIVertex: no vertex " + std::to_string(i));
    return;
  }
  v = verts_[static_cast<size_t>(i)];
}

void VertexHelper::SetUIVertex(const UIVertex& v, int i) {
  if (i < 0 || i >= currentVertCount()) {
    Log::Error("VertexHelper.SetUIVertex: no vertex " + std::to_string(i));
    return;
  }
  verts_[static_cast<size_t>(i)] = v;
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
  stream.clear();
  stream.reserve(indices_.size());
  // Shared vertices are written out once per use, so a quad's four become six, the layout
  // AddUIVertexTriangleStream() takes.
  for (int i : indices_) stream.push_back(verts_[static_cast<size_t>(i)]);
}

void VertexHelper::FillMesh(UIMesh& mesh) const {
  mesh.vertices = verts_;
  mesh.indices = indices_;
}

void VertexHelper::SetContents(std::vector<UIVertex> verts, std::vector<int> indices) {
  // Replaced first, since the count used to check the indices must be that of the new vertices.
  verts_ = std::move(verts);
  indices_.clear();
  int n = currentVertCount();
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // Invalid triangles are dropped silently here, while AddTriangle() logs an error.
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    indices_.insert(indices_.end(), {a, b, c});
  }
}

}  // namespace engine
