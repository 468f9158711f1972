/*
 * Checks how transforms combine along a parent chain and how changes to the chain behave: world
 * and local values, conversions, reparenting, sibling order, looking at a target and change
 * notices. Most tests use P, a root that is moved, turned and scaled at once, so that a step left
 * out or done in the wrong order gives a different number. Results are compared with hand-worked
 * values through Near, which allows a small rounding error.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "support/engine_fixture.h"
#include "support/journal.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing_support::Note;

::testing::AssertionResult Near(Vector3 a, Vector3 b, float tol = 1e-4f) {
  // The tolerance is absolute and applies to each axis. A NaN component makes its comparison false
  // and so fails.
  if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                       << b.x << ", " << b.y << ", " << b.z << ")";
}

// Journals both notices with the object's name, so a test can see who was told and in what order.
class HierarchyListener : public Component {
  ENGINE_OBJECT(HierarchyListener, Component)
  void OnTransformParentChanged() override { Note(name() + ".ParentChanged"); }
  void OnTransformChildrenChanged() override { Note(name() + ".ChildrenChanged"); }
};

// P at (10,0,0), turned 90 degrees about y (forward becomes +x), scale 2.
class TransformHierarchyTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    p = GameObject::New("P")->transform();
    // P has no parent, so these local values are also its world values.
    p->set_localPosition({10, 0, 0});
    p->set_localRotation(Quaternion::Euler(0, 90, 0));
    p->set_localScale({2, 2, 2});
  }
  Transform* Make(const std::string& name, Transform* parent = nullptr) {
    Transform* t = GameObject::New(name)->transform();
    // Passing false keeps the local values, so a new child sits exactly on its parent until the
    // test moves it.
    if (parent) t->SetParent(parent, false);
    return t;
  }
  Transform* p = nullptr;
};

TEST_F(TransformHierarchyTest, ChildPlacementComposesParentPositionRotationAndScale) {
  Transform* c = Make("C", p);
  c->set_localPosition({0, 0, 1});
  Transform* g = Make("G", c);
  g->set_localPosition({1, 0, 0});

  // The local (0,0,1) is scaled to (0,0,2), turned to (2,0,0) and moved by (10,0,0).
  EXPECT_TRUE(Near(c->position(), {12, 0, 0}));
  EXPECT_TRUE(Near(c->forward(), {1, 0, 0}));
  EXPECT_TRUE(Near(c->lossyScale(), {2, 2, 2}));
  // The quarter turn takes +x to -z, so G's (1,0,0) becomes (0,0,-2) from C.
  EXPECT_TRUE(Near(g->position(), {12, 0, -2}));

  g->set_position({10, 4, 0});
  EXPECT_TRUE(Near(g->position(), {10, 4, 0}));
  // Worked backwards: (10,4,0) less C's (12,0,0) is (-2,4,0); turned back it is (0,4,-2), and
  // halved (0,2,-1).
  EXPECT_TRUE(Near(g->localPosition(), {0, 2, -1}));

  c->set_rotation(Quaternion::identity());
  EXPECT_TRUE(Near(c->forward(), {0, 0, 1}));
  // The local rotation must undo the parent's 90 degrees. 270 and -90 are the same turn, so either
  // is accepted.
  EXPECT_TRUE(Near(c->localEulerAngles(), {0, 270, 0}) || Near(c->localEulerAngles(), {0, -90, 0}));
}

TEST_F(TransformHierarchyTest, PointDirectionAndVectorConversions) {
  // The same (0,0,1) goes through three conversions: a point is scaled, turned and moved to
  // (12,0,0), a direction is just turned to (1,0,0), and a vector is turned and scaled to (2,0,0).
  // Each inverse must lead back.
  EXPECT_TRUE(Near(p->TransformPoint({0, 0, 1}), {12, 0, 0}));
  EXPECT_TRUE(Near(p->InverseTransformPoint({12, 0, 0}), {0, 0, 1}));
  EXPECT_TRUE(Near(p->TransformDirection({0, 0, 1}), {1, 0, 0}));
  EXPECT_TRUE(Near(p->InverseTransformDirection({1, 0, 0}), {0, 0, 1}));
  EXPECT_TRUE(Near(p->TransformVector({0, 0, 1}), {2, 0, 0}));
  EXPECT_TRUE(Near(p->InverseTransformVector({2, 0, 0}), {0, 0, 1}));
}

TEST_F(TransformHierarchyTest, NegativeScaleMirrorsChildren) {
  Transform* m = Make("Mirror");
  m->set_localScale({-1, 1, 1});
  Transform* c = Make("C", m);
  c->set_localPosition({3, 1, 0});
  c->set_localScale({2, 1, 1});
  EXPECT_TRUE(Near(c->position(), {-3, 1, 0}));
  // Scales multiply along the chain with their sign: 2 times -1 is -2.
  EXPECT_TRUE(Near(c->lossyScale(), {-2, 1, 1}));
  c->set_position({5, 0, 0});
  EXPECT_TRUE(Near(c->localPosition(), {-5, 0, 0}));

  Transform* loose = Make("Loose");
  loose->set_position({-4, 2, 0});
  // Keeping the world placement under a mirror flips the local x position and needs a local x
  // scale of -1, since -1 times -1 gives the old 1.
  loose->SetParent(m, true);
  EXPECT_TRUE(Near(loose->position(), {-4, 2, 0}));
  EXPECT_TRUE(Near(loose->localPosition(), {4, 2, 0}));
  EXPECT_TRUE(Near(loose->lossyScale(), {1, 1, 1}));
  EXPECT_TRUE(Near(loose->localScale(), {-1, 1, 1}));
}

TEST_F(TransformHierarchyTest, SetParentKeepsWorldPlacementOrLocalValues) {
  Transform* keepWorld = Make("KeepWorld");
  keepWorld->set_position({1, 2, 3});
  keepWorld->SetParent(p, true);
  EXPECT_TRUE(Near(keepWorld->position(), {1, 2, 3}));
  EXPECT_TRUE(Near(keepWorld->forward(), {0, 0, 1}));
  EXPECT_TRUE(Near(keepWorld->lossyScale(), {1, 1, 1}));
  // (1,2,3) less P's (10,0,0) is (-9,2,3); turned back it is (-3,2,-9), and halved (-1.5,1,-4.5).
  EXPECT_TRUE(Near(keepWorld->localPosition(), {-1.5f, 1, -4.5f}));
  EXPECT_TRUE(Near(keepWorld->localScale(), {0.5f, 0.5f, 0.5f}));

  Transform* keepLocal = Make("KeepLocal");
  keepLocal->set_position({1, 2, 3});
  keepLocal->SetParent(p, false);
  EXPECT_TRUE(Near(keepLocal->localPosition(), {1, 2, 3}));
  // Here the local values stay and the object jumps: (1,2,3) doubles to (2,4,6), turns to (6,4,-2)
  // and moves by 10 in x.
  EXPECT_TRUE(Near(keepLocal->position(), {16, 4, -2}));

  keepWorld->SetParent(nullptr, true);
  EXPECT_TRUE(Near(keepWorld->position(), {1, 2, 3}));
  EXPECT_TRUE(Near(keepWorld->localScale(), {1, 1, 1}));
  EXPECT_EQ(keepWorld->parent(), nullptr);
  // KeepLocal is the one child left.
  EXPECT_EQ(p->childCount(), 1);
}

TEST_F(TransformHierarchyTest, ATransformCannotBecomeItsOwnDescendant) {
  Transform* c = Make("C", p);
  Transform* g = Make("G", c);
  // G is P's grandchild, so this would close a loop. It is refused with an error and P stays a
  // root; making P its own parent fares the same.
  p->SetParent(g);
  EXPECT_EQ(p->parent(), nullptr);
  p->SetParent(p);
  EXPECT_EQ(p->parent(), nullptr);
  EXPECT_EQ(log->Count(LogType::Error), 2);
  // The test reaches through C, so it covers indirect parents as well.
  EXPECT_TRUE(g->IsChildOf(p));
  EXPECT_FALSE(p->IsChildOf(g));
  EXPECT_EQ(g->root(), p);
}

TEST_F(TransformHierarchyTest, SiblingOrderOfChildrenAndRoots) {
  Transform* a = Make("A", p);
  Transform* b = Make("B", p);
  Transform* c = Make("C", p);
  auto names = [this] {
    std::string s;
    for (Transform* t : p->children()) s += t->gameObject()->name();
    return s;
  };
  EXPECT_EQ(names(), "ABC");
  EXPECT_EQ(c->GetSiblingIndex(), 2);
  c->SetAsFirstSibling();
  EXPECT_EQ(names(), "CAB");
  // The index counts the list with A already taken out: "CAB" becomes "CB", and A goes in at 2.
  a->SetSiblingIndex(2);
  EXPECT_EQ(names(), "CBA");
  b->SetAsLastSibling();
  EXPECT_EQ(names(), "CAB");
  EXPECT_EQ(p->GetChild(1), a);
  // Three children give the indices 0 to 2; 3 yields null and an error.
  EXPECT_EQ(p->GetChild(3), nullptr);
  EXPECT_TRUE(log->Contains(LogType::Error, "out of bounds"));

  Transform* r2 = Make("R2");
  // Roots have a sibling order too, here in order of creation.
  EXPECT_EQ(p->GetSiblingIndex(), 0);
  EXPECT_EQ(r2->GetSiblingIndex(), 1);
  r2->SetAsFirstSibling();
  EXPECT_EQ(p->GetSiblingIndex(), 1);
  EXPECT_EQ(r2->GetSiblingIndex(), 0);
}

TEST_F(TransformHierarchyTest, LookAtTurnsForwardTowardsTheTarget) {
  Transform* t = Make("Eye");
  t->set_position({1, 1, 1});
  Transform* target = Make("Target");
  struct Case {
    Vector3 at, forward;
  };
  // With the eye at (1,1,1) the offsets are (0,0,5), (3,0,0), (0,0,-10) and (1,1,0); the expected
  // forwards are these at length 1.
  const Case cases[] = {{{1, 1, 6}, {0, 0, 1}},
                        {{4, 1, 1}, {1, 0, 0}},
                        {{1, 1, -9}, {0, 0, -1}},
                        {{2, 2, 1}, Vector3(1, 1, 0).normalized()}};
  for (const Case& c : cases) {
    target->set_position(c.at);
    t->LookAt(target);
    EXPECT_TRUE(Near(t->forward(), c.forward));
    EXPECT_GT(t->up().y, 0.0f) << "the up vector stays up";
  }

  Transform* child = Make("Child", p);  // a turned parent
  // The child sits at P's (10,0,0), and taking x from it leaves a pure +z direction. The result
  // holds only if LookAt allows for the parent's turn.
  child->LookAt(Vector3(child->position().x, 0, 50));
  EXPECT_TRUE(Near(child->forward(), {0, 0, 1}));
}

TEST_F(TransformHierarchyTest, HierarchyChangesAreNotified) {
  p->gameObject()->AddComponent<HierarchyListener>();
  Transform* a = Make("A");
  a->gameObject()->AddComponent<HierarchyListener>();
  a->SetParent(p);
  a->SetParent(nullptr);
  // The moved object hears first, then the parent, which is told both when it gains a child and
  // when it loses one.
  EXPECT_THAT(Noted(), ElementsAre("A.ParentChanged", "P.ChildrenChanged", "A.ParentChanged",
                          "P.ChildrenChanged"));
}

}  // namespace
}  // namespace engine
