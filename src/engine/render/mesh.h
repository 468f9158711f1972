#pragma once
#include <vector>

#include "engine/core/object.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Mesh;

// One piece of a CombineMeshes call: a sub-mesh of a mesh placed by a matrix.
struct CombineInstance {
  Mesh* mesh = nullptr;
  int subMeshIndex = 0;
  Matrix4x4 transform = Matrix4x4::identity();
};

// Vertex data and per-sub-mesh triangle lists.
class Mesh : public Object {
  ENGINE_OBJECT(Mesh, Object)

  Mesh() = default;
  // A copy of the data (a new object).
  Mesh(const Mesh& source);
  Mesh& operator=(const Mesh&) = delete;

  const std::vector<Vector3>& vertices() const { return vertices_; }
  void set_vertices(std::vector<Vector3> v);
  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  const std::vector<Vector3>& normals() const { return normals_; }
  void set_normals(std::vector<Vector3> n);
  const std::vector<Vector2>& uv() const { return uv_; }
  void set_uv(std::vector<Vector2> uv);
  const std::vector<Color>& colors() const { return colors_; }
  void set_colors(std::vector<Color> c);

  // Every sub-mesh's triangles in order; setting makes one sub-mesh and refits the bounds.
  std::vector<int> triangles() const;
  void set_triangles(std::vector<int> t);
  const std::vector<int>& GetTriangles(int subMesh) const;
  // Indices must be whole triangles within the vertex count; bad lists are refused with an error.
  void SetTriangles(std::vector<int> triangles, int subMesh, bool calculateBounds = true);
  int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  void set_subMeshCount(int count);

  const Bounds& bounds() const { return bounds_; }
  void set_bounds(const Bounds& b) { bounds_ = b; }
  void RecalculateBounds();
  // Area-weighted face normals averaged per vertex.
  void RecalculateNormals();
  void Clear(bool keepVertexLayout = true);
  // Appends the instances' vertices (through their matrices when useMatrices) with their
  // sub-mesh's triangles offset to the new vertex range, into one sub-mesh or one each.
  void CombineMeshes(const std::vector<CombineInstance>& instances, bool mergeSubMeshes = true,
                     bool useMatrices = true);

  void MarkDynamic() {}
  bool isReadable = true;

  void Fields(FieldVisitor& v) override;

 private:
  bool ValidTriangles(const std::vector<int>& t, int subMesh) const;

  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<std::vector<int>> subMeshes_;
  Bounds bounds_;
};

}  // namespace engine
