/*
 * Builds small meshes by hand and checks how they are combined, mirrored, edited and given
 * normals. Most tests start from the fixture's quad, whose corner order and index list reappear in
 * the expected values, so changing it means reworking those numbers. Clockwise winding marks the
 * front of a triangle throughout, and the mirroring and normal tests depend on that. Refused input
 * has to log an error and leave the mesh as it was.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include "engine/math/math_test_util.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

using mathtest::Near;

class MeshTest : public testing_support::EngineTest {
 protected:
  // A unit quad in the xy plane with two triangles and a colour per corner.
  Mesh* Quad() {
    auto* m = world->CreateObject<Mesh>();
    m->set_vertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    m->set_normals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    m->set_uv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // Both triangles run clockwise seen from -z, which makes that side the front and agrees with
    // the normals of (0, 0, -1).
    m->set_triangles({0, 1, 2, 0, 2, 3});
    return m;
  }
};

TEST_F(MeshTest, CombineAppliesMatricesAndOffsetsIndices) {
  Mesh* quad = Quad();
  auto* tri = world->CreateObject<Mesh>();
  tri->set_vertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  tri->set_triangles({0, 1, 2});
  tri->set_colors({Color::red(), Color::red(), Color::red()});

  Matrix4x4 moved = Matrix4x4::Translate({10, 0, 0});
  Matrix4x4 turned = Matrix4x4::TRS({0, 5, 0}, Quaternion::Euler(0, 0, 90), {2, 2, 2});
  auto* combined = world->CreateObject<Mesh>();
  combined->CombineMeshes({{quad, 0, moved}, {tri, 0, turned}});

  // Vertices follow in instance order: the quad takes 0 to 3 and the triangle 4 to 6, so the
  // triangle's indices are raised by 4.
  ASSERT_EQ(combined->vertexCount(), 7);
  EXPECT_TRUE(Near(combined->vertices()[2], {11, 1, 0}));
  // (0, 1, 0) scaled by 2 and turned 90 degrees about z lands on (-2, 0, 0), then moves up 5.
  EXPECT_TRUE(Near(combined->vertices()[5], {-2, 5, 0}));
  // (1, 0, 0) doubles to (2, 0, 0), turns to (0, 2, 0) and moves up 5.
  EXPECT_TRUE(Near(combined->vertices()[6], {0, 7, 0}));
  EXPECT_EQ(combined->subMeshCount(), 1);
  EXPECT_EQ(combined->triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3, 4, 5, 6}));
  // Channels only one source had are filled in for the others.
  ASSERT_EQ(combined->colors().size(), 7u);
  EXPECT_TRUE(Near(combined->colors()[0], Color::white()));
  EXPECT_TRUE(Near(combined->colors()[4], Color::red()));
  EXPECT_TRUE(Near(combined->bounds().min(), {-2, 0, 0}));
  EXPECT_TRUE(Near(combined->bounds().max(), {11, 7, 0}));
  // Normals turn with the matrix but keep unit length.
  EXPECT_TRUE(Near(combined->normals()[0], {0, 0, -1}));

  auto* separate = world->CreateObject<Mesh>();
  separate->CombineMeshes({{quad, 0, moved}, {tri, 0, turned}}, false);
  ASSERT_EQ(separate->subMeshCount(), 2);
  // Without merging each instance keeps its own sub-mesh, but the vertices are still in one list,
  // so the indices stay offset by 4.
  EXPECT_EQ(separate->GetTriangles(1), (std::vector<int>{4, 5, 6}));

  auto* raw = world->CreateObject<Mesh>();
  // The last argument turns the matrices off: vertex 6 is corner 2 of the second quad, still at
  // (1, 1, 0) and not at x = 11. Index offsets apply all the same.
  raw->CombineMeshes({{quad, 0, moved}, {quad, 0, moved}}, true, false);
  EXPECT_TRUE(Near(raw->vertices()[6], {1, 1, 0}));
  EXPECT_EQ(raw->GetTriangles(0)[6], 4);
}

TEST_F(MeshTest, MirroringMatrixKeepsFacesOutward) {
  Mesh* quad = Quad();
  auto* mirrored = world->CreateObject<Mesh>();
  mirrored->CombineMeshes({{quad, 0, Matrix4x4::Scale({-1, 1, 1})}});
  // Negating x reverses the winding, so the last two indices of each triangle are swapped: 0, 1, 2
  // becomes 0, 2, 1.
  EXPECT_EQ(mirrored->triangles(), (std::vector<int>{0, 2, 1, 0, 3, 2}));
  mirrored->RecalculateNormals();
  // The winding swap keeps the face towards -z, as the source.
  EXPECT_TRUE(Near(mirrored->normals()[0], {0, 0, -1}));
}

TEST_F(MeshTest, BadTrianglesAndSubMeshesAreRefused) {
  Mesh* quad = Quad();
  struct Case {
    std::vector<int> triangles;
    int subMesh;
  };
  // In order: a count that is not a multiple of three, an index past the four vertices, a negative
  // index, and a sub-mesh that does not exist.
  const Case cases[] = {{{0, 1}, 0}, {{0, 1, 9}, 0}, {{0, -1, 2}, 0}, {{0, 1, 2}, 3}};
  for (const Case& c : cases) {
    log->Clear();
    quad->SetTriangles(c.triangles, c.subMesh);
    EXPECT_EQ(log->Count(LogType::Error), 1);
    EXPECT_EQ(quad->triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
  }
  log->Clear();
  quad->set_subMeshCount(2);
  quad->SetTriangles({1, 2, 3}, 1);
  // `triangles()` joins the sub-meshes: six indices from the first and three from the second.
  EXPECT_EQ(quad->triangles().size(), 9u);
  // An instance naming a sub-mesh its mesh lacks is skipped with an error.
  auto* combined = world->CreateObject<Mesh>();
  combined->CombineMeshes({{quad, 5, Matrix4x4::identity()}, {nullptr, 0, Matrix4x4::identity()}});
  EXPECT_EQ(combined->vertexCount(), 0);
  // One error for two skipped instances: the one with a null mesh is passed over silently.
  EXPECT_EQ(log->Count(LogType::Error), 1);
}

TEST_F(MeshTest, RecalculatedNormalsFaceTheFrontOfClockwiseTriangles) {
  Mesh* quad = Quad();
  // Emptied first, so the four normals checked below can only come from the recalculation.
  quad->set_normals({});
  quad->RecalculateNormals();
  ASSERT_EQ(quad->normals().size(), 4u);
  for (auto& n : quad->normals()) EXPECT_TRUE(Near(n, {0, 0, -1}));
  quad->Clear();
  EXPECT_EQ(quad->vertexCount(), 0);
  EXPECT_TRUE(quad->triangles().empty());
  EXPECT_TRUE(Near(quad->bounds().size(), Vector3::zero()));
}

}  // namespace
}  // namespace engine
