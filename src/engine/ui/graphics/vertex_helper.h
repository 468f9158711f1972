#pragma once
#include <array>
#include <vector>

#include "engine/ui/graphics/ui_vertex.h"

namespace engine {

// Builds a graphic's mesh: vertices, then triangles over their indices.
class VertexHelper {
 public:
  VertexHelper() = default;
  explicit VertexHelper(const UIMesh& mesh) : verts_(mesh.vertices), indices_(mesh.indices) {}

  void Clear();
  int currentVertCount() const { return static_cast<int>(verts_.size()); }
  int currentIndexCount() const { return static_cast<int>(indices_.size()); }

  void AddVert(const Vector3& position, Color32 color, const Vector4& uv0);
  void AddVert(const Vector3& position, Color32 color, const Vector4& uv0, const Vector4& uv1,
               const Vector3& normal, const Vector4& tangent);
  void AddVert(const UIVertex& v) { verts_.push_back(v); }
  // Indices must name existing vertices; a bad triangle is logged and dropped.
  void AddTriangle(int a, int b, int c);
  // Four corners in order (bottom-left, top-left, top-right, bottom-right): two triangles.
  void AddUIVertexQuad(const std::array<UIVertex, 4>& quad);
  void AddUIVertexStream(const std::vector<UIVertex>& verts, const std::vector<int>& indices);
  // Every three vertices form a triangle.
  void AddUIVertexTriangleStream(const std::vector<UIVertex>& verts);

  void PopulateUIVertex(UIVertex& v, int i) const;
  void SetUIVertex(const UIVertex& v, int i);
  // One vertex per index, as a triangle list.
  void GetUIVertexStream(std::vector<UIVertex>& stream) const;
  void FillMesh(UIMesh& mesh) const;

  const std::vector<UIVertex>& vertices() const { return verts_; }
  const std::vector<int>& indices() const { return indices_; }
  void SetContents(std::vector<UIVertex> verts, std::vector<int> indices);

 private:
  std::vector<UIVertex> verts_;
  std::vector<int> indices_;
};

}  // namespace engine
