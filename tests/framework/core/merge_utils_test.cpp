/*
 * Checks two ways of combining the meshes under a parent object. MergeMesh builds a new child
 * called Combine, grouped by material, while MergeMesh2 puts the result on the parent itself. The
 * fixture places small quads at known offsets, so vertex counts, positions and triangle indices
 * can be worked out by hand. Flags decide which source objects survive and whether submeshes stay
 * apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "framework/core/merge_utils.h"
#include "support/engine_fixture.h"

namespace {
using engine::GameObject;
using engine::Vector3;
using ZelkGameLibs::MergeUtils;

// Compares the squared distance, so 1e-8 means the points may lie up to 1e-4 apart.
bool Near(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude() < 1e-8f; }

// Names come in sibling order, and the comparisons below depend on that order.
std::vector<std::string> ChildNames(const GameObject* go) {
  std::vector<std::string> names;
  for (const engine::Transform* t : go->transform()->children()) names.push_back(t->gameObject()->name());
  return names;
}

// Root at (10,0,0) holding unit quads: A (red, at x+1), B (blue, at y+2), C (red, at z+3,
// scale 2), an inactive red quad (never merged) and a quad without a renderer (merged only
// by MergeMesh2, which takes every filter).
class MergeUtilsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    quad = world->CreateObject<engine::Mesh>();
    quad->set_vertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    // Two triangles that share the diagonal from vertex 0 to vertex 2, so each quad adds 4
    // vertices and 6 indices.
    quad->set_triangles({0, 3, 2, 0, 2, 1});
    red = MakeMaterial("Red");
    blue = MakeMaterial("Blue");
    root = GameObject::New("Root");
    root->transform()->set_position({10, 0, 0});
    MakeQuad("A", root, {1, 0, 0}, red);
    MakeQuad("B", root, {0, 2, 0}, blue);
    MakeQuad("C", root, {0, 0, 3}, red)->transform()->set_localScale({2, 2, 2});
    MakeQuad("Hidden", root, {0, 0, 0}, red)->SetActive(false);
    MakeQuad("Bare", root, {0, 5, 0}, nullptr, false);
  }

  engine::Material* MakeMaterial(const std::string& name) {
    auto* m = world->CreateObject<engine::Material>();
    m->set_name(name);
    return m;
  }

  // The parent is set before the local position, so localPos is measured from the parent: A at
  // (1,0,0) under a root at (10,0,0) ends up at x = 11. When withRenderer is false the material is
  // ignored.
  GameObject* MakeQuad(const std::string& name, GameObject* parent, Vector3 localPos, engine::Material* material,
                       bool withRenderer = true) {
    GameObject* go = GameObject::New(name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->set_localPosition(localPos);
    go->AddComponent<engine::MeshFilter>()->set_sharedMesh(quad);
    if (withRenderer) go->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(material);
    return go;
  }

  // A null object and an object without a filter both give null, so callers can pass the result of
  // a failed merge directly.
  static engine::Mesh* MeshOf(const GameObject* go) {
    auto* f = go ? go->GetComponent<engine::MeshFilter>() : nullptr;
    return f ? f->sharedMesh() : nullptr;
  }

  // One mesh shared by all the sources. A merge that wrote into it would change each of them,
  // which is why a test checks its vertex count afterwards.
  engine::Mesh* quad = nullptr;
  engine::Material* red = nullptr;
  engine::Material* blue = nullptr;
  GameObject* root = nullptr;
};

TEST_F(MergeUtilsTest, MergeMeshGroupsByMaterialInWorldSpace) {
  GameObject* combine = MergeUtils::MergeMesh(root, false, false, false);
  ASSERT_NE(combine, nullptr);
  EXPECT_EQ(combine->name(), "Combine");
  EXPECT_EQ(combine->transform()->parent(), root->transform());
  // Holders follow the order in which materials are first met: A brings Red, then B brings Blue,
  // and C joins the Red group. Hidden is also red but inactive, so it adds nothing.
  ASSERT_EQ(ChildNames(combine), (std::vector<std::string>{"Red", "Blue"}));

  GameObject* redHolder = combine->transform()->Find("Red")->gameObject();
  engine::Mesh* redMesh = MeshOf(redHolder);
  ASSERT_NE(redMesh, nullptr);
  EXPECT_NE(redMesh, quad);
  EXPECT_EQ(redMesh->vertexCount(), 8);  // A and C
  EXPECT_EQ(redMesh->subMeshCount(), 1);
  // Two quads of two triangles each give 2 * 2 * 3 = 12 indices, all in the single submesh.
  EXPECT_EQ(redMesh->GetTriangles(0).size(), 12u);
  EXPECT_TRUE(Near(redMesh->vertices()[0], {11, 0, 0}));   // A's corner
  // Vertices 0 to 3 come from A, so index 6 is C's third corner. Scaled by 2, (1,1,0) becomes
  // (2,2,0), and C's world position (10,0,3) moves it to (12,2,3).
  EXPECT_TRUE(Near(redMesh->vertices()[6], {12, 2, 3}));   // C's (1,1,0), scaled
  // The holder sits at the world origin so its world-space vertices show in place.
  EXPECT_TRUE(Near(redHolder->transform()->position(), {0, 0, 0}));

  auto* renderer = redHolder->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->sharedMaterial(), red);
  EXPECT_EQ(renderer->shadowCastingMode, engine::ShadowCastingMode::Off);
  EXPECT_TRUE(renderer->receiveShadows);
  EXPECT_EQ(MeshOf(combine->transform()->Find("Blue")->gameObject())->vertexCount(), 4);
  EXPECT_EQ(quad->vertexCount(), 4);  // sources untouched
}

// One combination of flags with the hierarchy expected after it. The child lists are compared in
// order, so a reordering fails just as a missing child does.
struct FlagCase {
  bool mergeAll;
  bool deleteChildren;
  std::vector<std::string> rootChildren;     // a frame later
  std::vector<std::string> combineChildren;  // a frame later
  int combineVertices;                       // of Combine's own mesh; -1 for none
};

// Names the case in test output (the default prints raw bytes, padding included).
void PrintTo(const FlagCase& c, std::ostream* out) {
  *out << "mergeAll=" << c.mergeAll << " deleteChildren=" << c.deleteChildren;
}

class MergeMeshFlagsTest : public MergeUtilsTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(MergeMeshFlagsTest, FlagsDecideWhatRemains) {
  const FlagCase& c = GetParam();
  engine::Ref<GameObject> combine = MergeUtils::MergeMesh(root, c.mergeAll, c.deleteChildren, true);
  // The hierarchy is read one frame after the merge, when the removal of the source objects must
  // have taken effect.
  Step();
  ASSERT_TRUE(combine);
  EXPECT_EQ(ChildNames(root), c.rootChildren);
  EXPECT_EQ(ChildNames(combine.get()), c.combineChildren);
  engine::Mesh* own = MeshOf(combine.get());
  // A missing mesh is turned into -1, so one comparison covers both the cases with a mesh on
  // Combine and those without.
  EXPECT_EQ(own ? own->vertexCount() : -1, c.combineVertices);
  if (c.mergeAll) {
    EXPECT_EQ(own->subMeshCount(), 2);  // one per material, not merged
    EXPECT_EQ(combine->GetComponent<engine::MeshRenderer>()->sharedMaterials(),
              (std::vector<engine::Material*>{red, blue}));
  }
}

// In the order the fixture creates them, since ChildNames reports sibling order.
const std::vector<std::string> kSources{"A", "B", "C", "Hidden", "Bare"};
// Takes the list by value, so adding a name leaves kSources unchanged for the other cases.
std::vector<std::string> With(std::vector<std::string> names, const std::string& extra) {
  names.push_back(extra);
  return names;
}

// deleteChildren clears all five sources, including Hidden and Bare, which were never merged.
// mergeAll replaces the holder per material with one mesh on Combine, where A, B and C give 3 * 4
// = 12 vertices.
INSTANTIATE_TEST_SUITE_P(
    Flags, MergeMeshFlagsTest,
    ::testing::Values(FlagCase{false, false, With(kSources, "Combine"), {"Red", "Blue"}, -1},
                      FlagCase{false, true, {"Combine"}, {"Red", "Blue"}, -1},
                      FlagCase{true, false, With(kSources, "Combine"), {}, 12},
                      FlagCase{true, true, {"Combine"}, {}, 12}));

TEST_F(MergeUtilsTest, MergeMesh2KeepsAParentThatHasItsOwnMesh) {
  // Giving the root a mesh of its own makes it a source as well as the place for the result, so
  // the merge has to read this mesh before replacing it.
  engine::MeshFilter* ownFilter = root->AddComponent<engine::MeshFilter>();
  ownFilter->set_sharedMesh(quad);
  root->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(blue);
  engine::Ref<GameObject> keep = root;

  MergeUtils::MergeMesh2(root, true);

  ASSERT_TRUE(keep);
  // No step comes between the merge and this check, so the merged children must be gone by the
  // time the call returns. Hidden stays because inactive objects are not merged.
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"Hidden"}));  // merged ones gone at once
  EXPECT_EQ(root->GetComponents<engine::MeshFilter>().size(), 1u);
  engine::Mesh* merged = MeshOf(root);
  ASSERT_NE(merged, nullptr);
  // Five sources of four vertices each. Bare counts here because this merge goes by filters, not
  // renderers.
  EXPECT_EQ(merged->vertexCount(), 20);  // root, A, B, C, Bare
  EXPECT_EQ(merged->subMeshCount(), 1);
  EXPECT_TRUE(Near(merged->vertices()[0], {10, 0, 0}));
  // Materials are listed per renderer in hierarchy order (root, A, B, C) and not grouped, so
  // colours repeat. Bare has no renderer and adds none.
  EXPECT_EQ(root->GetComponent<engine::MeshRenderer>()->sharedMaterials(),
            (std::vector<engine::Material*>{blue, red, blue, red}));
}

TEST_F(MergeUtilsTest, MergeMesh2KeepsSubMeshesApartWhenAsked) {
  MergeUtils::MergeMesh2(root, false);
  // The root had no filter before the call, so the merge must have added one for this to find a
  // mesh.
  engine::Mesh* merged = MeshOf(root);
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->vertexCount(), 16);
  ASSERT_EQ(merged->subMeshCount(), 4);
  // A fills vertices 0 to 3, so B's indices are the quad's {0,3,2,0,2,1} with 4 added to each.
  EXPECT_EQ(merged->GetTriangles(1), (std::vector<int>{4, 7, 6, 4, 6, 5}));  // B's, offset past A
}

TEST_F(MergeUtilsTest, NullParentIsLoggedNotFatal) {
  EXPECT_EQ(MergeUtils::MergeMesh(nullptr, true, true, true), nullptr);
  MergeUtils::MergeMesh2(nullptr, true);
  // Each merge function gets a null parent once, and the two calls together leave exactly two
  // errors.
  EXPECT_EQ(log->Count(engine::LogType::Error), 2);
}

}  // namespace
