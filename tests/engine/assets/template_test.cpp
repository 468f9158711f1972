/*
 * Builds object templates from prefab files and checks the hierarchy, the references, the clones
 * and the messages for bad entries. Loading creates the objects in the world's template scene,
 * where they act as data and never wake; Instantiate copies them into the active scene, and there
 * they wake. References are paths relative to a template's root, resolved once the objects exist,
 * and a clone's references point into the clone. The first fixture reads the committed Holder and
 * Part templates, while the second writes small prefabs, mostly with one mistake each, and expects
 * the rest to be built anyway.
 */
#include <gtest/gtest.h>

#include "content_fixture.h"
#include "engine/assets/content_writer.h"
#include "engine/assets/resources.h"
#include "engine/assets/template_builder.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/layer_mask.h"
#include "engine/scene/world.h"
#include "support/content_pack.h"
#include "test_types.h"

namespace engine::assets_test {
namespace {

// An empty path means the root itself. Null comes back both when the path leads nowhere and when
// the object there has no probe.
AssetsProbe* ProbeAt(GameObject* root, const char* path) {
  Transform* t = std::string_view(path).empty() ? root->transform() : root->transform()->Find(path);
  return t ? t->gameObject()->GetComponent<AssetsProbe>() : nullptr;
}

// Gives a failed check something to print: the oldest warning or error, or an empty string if only
// information was logged.
std::string FirstProblem(const LogCapture& log) {
  for (const LogEntry& e : log.Entries())
    if (e.type != LogType::Info) return e.message;
  return "";
}

// Takes a game object or a component; null and assets such as a text give false. The top of the
// object's hierarchy is compared with the given root, so that root must itself have no parent.
bool Below(const Object* obj, const GameObject* root) {
  const GameObject* go = dynamic_cast<const GameObject*>(obj);
  if (auto* c = dynamic_cast<const Component*>(obj)) go = c->gameObject();
  return go && go->transform()->root() == root->transform();
}

// The tests' committed content: Holder nests Part twice, overrides the second copy and refers
// into both.
class TemplateTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    testing_support::UseTestContentPack();
  }
};

TEST_F(TemplateTest, NestedTemplateIsBuiltAsDataThatNeverWakes) {
  auto* holder = Resources::Load<GameObject>("EngineTests/Holder");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(log->Count(LogType::Error) + log->Count(LogType::Warning), 0) << FirstProblem(*log);
  EXPECT_EQ(holder->scene(), world->templateScene());
  EXPECT_FALSE(holder->activeInHierarchy());
  EXPECT_EQ(GameObject::Find("Holder"), nullptr);
  // Neither the search by name nor the one by type may reach a template, or game code would come
  // across objects that are only data.
  EXPECT_EQ(world->FindObjectOfType<AssetsProbe>(true), nullptr);
  EXPECT_EQ(ProbeAt(holder, "")->awakeCount, 0);
  EXPECT_EQ(Resources::Load<GameObject>("EngineTests/Holder"), holder);

  // Nested copies keep the nested template's own values, placement and layer.
  GameObject* left = holder->transform()->Find("Left")->gameObject();
  EXPECT_EQ(left->layer(), LayerMask::NameToLayer("Point"));
  EXPECT_EQ(left->tag(), "Part");
  EXPECT_EQ(ProbeAt(holder, "Left")->label, "part");
  EXPECT_EQ(left->transform()->localScale(), Vector3(2, 2, 2));
  // Entry keys and overrides change the second copy only.
  EXPECT_EQ(holder->transform()->Find("Right")->localPosition(), Vector3(5, 0, 0));
  EXPECT_EQ(ProbeAt(holder, "Right")->label, "right");
  // The override renamed the child, so its old path no longer exists in this copy.
  EXPECT_EQ(holder->transform()->Find("Right/Tip"), nullptr);
  GameObject* rightTip = holder->transform()->Find("Right/RightTip")->gameObject();
  EXPECT_FALSE(rightTip->activeSelf());
  EXPECT_EQ(ProbeAt(holder, "Right/RightTip")->count, 9);
  // The first copy's tip still has its own count, so the 9 above did not leak into it or into the
  // shared Part template.
  EXPECT_EQ(ProbeAt(holder, "Left/Tip")->count, 1);

  // References inside each nested copy point into that copy; override and outer references
  // are relative to the outer root.
  EXPECT_EQ(ProbeAt(holder, "Left")->anchor.get(), holder->transform()->Find("Left/Tip"));
  // The reference stays with the child despite its new name.
  EXPECT_EQ(ProbeAt(holder, "Right")->anchor.get(), rightTip->transform());
  // An override may point outside its own copy: this path starts at Holder and ends in the
  // sibling.
  EXPECT_EQ(ProbeAt(holder, "Right/RightTip")->peer.get(), ProbeAt(holder, "Left"));
  EXPECT_EQ(ProbeAt(holder, "")->other.get(), holder->transform()->Find("Left/Tip")->gameObject());
  EXPECT_EQ(ProbeAt(holder, "")->peer.get(), ProbeAt(holder, "Right"));
  ASSERT_NE(ProbeAt(holder, "")->notes.get(), nullptr);
  EXPECT_EQ(ProbeAt(holder, "")->notes->name(), "Notes");
}

TEST_F(TemplateTest, CloneWakesWithFieldsSetAndReferencesIntoTheClone) {
  auto* holder = Resources::Load<GameObject>("EngineTests/Holder");
  ASSERT_NE(holder, nullptr);
  GameObject* clone = Instantiate(holder);
  ASSERT_NE(clone, nullptr);
  // The clone lands in the active scene even though its source lives in the template scene.
  EXPECT_EQ(clone->scene(), world->activeScene());
  EXPECT_EQ(GameObject::Find("Holder(Clone)"), clone);

  AssetsProbe* root = ProbeAt(clone, "");
  EXPECT_EQ(root->awakeCount, 1);
  // Label and peer were recorded at Awake, so the copy has its values and its remapped references
  // before any component wakes.
  EXPECT_EQ(root->labelAtAwake, "holder");
  EXPECT_EQ(root->peerAtAwake, ProbeAt(clone, "Right"));
  // A reference still aimed at the template would fail here, because the template has another
  // root. The casts give the four differently typed pointers one common type for the list.
  for (const Object* ref : {static_cast<const Object*>(root->other.get()),
                            static_cast<const Object*>(root->peer.get()),
                            static_cast<const Object*>(ProbeAt(clone, "Left")->anchor.get()),
                            static_cast<const Object*>(ProbeAt(clone, "Right/RightTip")->peer.get())})
    EXPECT_TRUE(Below(ref, clone));
  // Assets stay shared.
  EXPECT_EQ(root->notes.get(), ProbeAt(holder, "")->notes.get());
  // The inactive child stays asleep.
  EXPECT_EQ(ProbeAt(clone, "Right/RightTip")->awakeCount, 0);

  // Event list calls were bound in the template and follow the clone.
  root->onFire.Invoke();
  AssetsProbe* left = ProbeAt(clone, "Left");
  EXPECT_EQ(left->calls, (std::vector<std::string>{"SetInt:7", "SetObject"}));
  // The object passed as the argument is moved over to the clone, just like the target of the
  // call.
  EXPECT_EQ(left->lastObject, clone->transform()->Find("Right/RightTip")->gameObject());
}

// Numbers may differ in the last bits (Euler angles are recomputed).
bool SameContent(const nlohmann::json& a, const nlohmann::json& b) {
  // Comes before the type check because JSON stores 3 and 3.0 as different types, and they should
  // count as equal here. The tolerance is absolute, 0.0001.
  if (a.is_number() && b.is_number()) return std::abs(a.get<double>() - b.get<double>()) < 1e-4;
  if (a.type() != b.type() || a.size() != b.size()) return false;
  if (a.is_array()) {
    for (size_t i = 0; i < a.size(); ++i)
      if (!SameContent(a[i], b[i])) return false;
    return true;
  }
  // Looking up the keys of one side is enough: the sizes are already known to be equal, so b can't
  // hold a key that a lacks.
  if (a.is_object()) {
    for (auto it = a.begin(); it != a.end(); ++it)
      if (!b.contains(it.key()) || !SameContent(it.value(), b[it.key()])) return false;
    return true;
  }
  return a == b;
}

TEST_F(TemplateTest, WrittenTemplateBuildsTheSameHierarchy) {
  auto* holder = Resources::Load<GameObject>("EngineTests/Holder");
  ASSERT_NE(holder, nullptr);
  nlohmann::json written = ContentWriter().WriteTemplate(*holder);
  // References are written as paths from the template's root, and assets as their load path with
  // the kind, which is the form the builder reads back.
  EXPECT_EQ(written["components"][0]["other"], (nlohmann::json{{"ref", "Left/Tip"}}));
  EXPECT_EQ(written["components"][0]["notes"],
            (nlohmann::json{{"asset", "EngineTests/Notes"}, {"kind", "TextAsset"}}));

  ContentContext ctx("written");
  // Building by hand takes the same care as a load: nothing may wake while references are still
  // empty. The order is suspend, build, resolve, resume.
  world->SuspendAwake();
  GameObject* rebuilt = TemplateBuilder(ctx).Build(written, nullptr, world->templateScene(), "X");
  // References wait until the whole tree exists, since a path may lead to an object that is built
  // later than the component holding it.
  ctx.ResolveDeferred();
  world->ResumeAwake();
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_EQ(ctx.errorCount() + ctx.warningCount(), 0) << FirstProblem(*log);
  // Writing the rebuilt template gives two JSON trees that can be compared; the last check then
  // looks at one reference on the objects themselves.
  nlohmann::json again = ContentWriter().WriteTemplate(*rebuilt);
  EXPECT_TRUE(SameContent(written, again)) << ContentWriter::Dump(written) << "\n---\n" << ContentWriter::Dump(again);
  EXPECT_EQ(ProbeAt(rebuilt, "")->other.get(), rebuilt->transform()->Find("Left/Tip")->gameObject());
}

TEST_F(TemplateTest, ComponentKindLoadsGiveTheTemplateRootsComponent) {
  auto* probe = Resources::Load<AssetsProbe>("EngineTests/Holder");
  ASSERT_NE(probe, nullptr);
  // The component belongs to the cached template, so loading by component type and loading by
  // object give parts of the same hierarchy.
  EXPECT_EQ(probe->gameObject(), Resources::Load<GameObject>("EngineTests/Holder"));
  EXPECT_EQ(Resources::Load<Transform>("EngineTests/Holder"), probe->transform());
}

class TemplateFileTest : public ContentTest {};

TEST_F(TemplateFileTest, BadEntriesAreLoggedAndTheRestIsBuilt) {
  struct Case {
    const char* name;
    const char* component;  // the probe's JSON fields
    const char* logged;
  };
  // Each entry is spliced into a probe that also has a valid count of 4 and a sibling object named
  // Child, which some of the references use.
  const Case cases[] = {
      {"missing object", R"("other": {"ref": "Nope"})", "unresolved reference: no object at 'Nope'"},
      {"missing component", R"("peer": {"ref": "Child"})", "'Child' has no AssetsProbe"},
      {"unknown component type", R"("other": {"ref": "Child", "component": "Nope"})",
       "unknown component type \"Nope\""},
      {"wrong handle type", R"("anchor": {"ref": ".", "component": "AssetsProbe"})",
       "the reference '.' is a AssetsProbe, the field needs a Transform"},
      {"missing asset", R"("notes": {"asset": "Nowhere"})", "unresolved asset: no TextAsset at 'Nowhere'"},
      {"asset of another kind", R"("icon": {"asset": "Words", "kind": "TextAsset"})",
       "the asset 'Words' is a TextAsset, the field needs a Sprite"},
      {"unknown field", R"("spede": 3)", "unknown field 'spede'"},
      {"value of the wrong form", R"("speed": "fast")", "AssetsProbe.speed: expected a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case writes the same T.prefab. In the old world the template of the previous case
    // would be returned from the cache and the new file never read.
    RestartWorld();
    App().assetsRoot = pack.string();
    log->Clear();
    Write("Resources/Words.txt", "words");
    Write("Resources/T.prefab", std::string(R"({"name": "T", "components": [{"type": "AssetsProbe", "count": 4, )") +
                                    c.component + R"(}], "children": [{"name": "Child"}]})");
    auto* t = Resources::Load<GameObject>("T");
    ASSERT_NE(t, nullptr);
    // Matched without a log type, so this table does not fix whether a problem is a warning or an
    // error. The message must also name the file it came from.
    EXPECT_TRUE(log->Contains(c.logged)) << FirstProblem(*log);
    EXPECT_TRUE(log->Contains("T.prefab"));
    // The bad field is dropped alone: the field beside it keeps its value and the child is still
    // built.
    EXPECT_EQ(t->GetComponent<AssetsProbe>()->count, 4);
    EXPECT_EQ(t->transform()->childCount(), 1);
  }
}

TEST_F(TemplateFileTest, ObjectKeysLayersAndUnknownTypes) {
  // A layer can be a number or a name. The first child has an unknown layer name and no name of
  // its own, and the unknown component comes before a valid one, so the test also shows that
  // building goes on after each mistake.
  Write("Resources/T.prefab", R"({
    "active": false, "layer": 9, "tag": "Player",
    "transform": {"position": [1, 2, 3], "rotation": {"euler": [0, 0, 90]}, "scale": [1, 1, 4]},
    "components": [{"type": "NoSuchComponent"}, {"type": "AssetsProbe"}],
    "children": [{"layer": "Nope"}, {"name": "B", "layer": "Ignore Raycast"}]})");
  auto* t = Resources::Load<GameObject>("T");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->name(), "T");  // the file's name when the entry has none
  EXPECT_FALSE(t->activeSelf());
  EXPECT_EQ(t->layer(), 9);
  EXPECT_EQ(t->tag(), "Player");
  EXPECT_EQ(t->transform()->localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(t->transform()->localScale(), Vector3(1, 1, 4));
  // Compared with a tolerance, because the angle is computed back from the stored rotation.
  EXPECT_NEAR(t->transform()->localEulerAngles().z, 90, 1e-3);
  EXPECT_NE(t->GetComponent<AssetsProbe>(), nullptr);
  // Only the root takes the file's name; a nameless child gets the default one.
  EXPECT_EQ(t->transform()->GetChild(0)->gameObject()->name(), "GameObject");
  EXPECT_EQ(t->transform()->Find("B")->gameObject()->layer(), 2);
  EXPECT_TRUE(log->Contains(LogType::Error, "unknown component type 'NoSuchComponent'"));
  EXPECT_TRUE(log->Contains(LogType::Error, "unknown layer \"Nope\""));
}

TEST_F(TemplateFileTest, RectReadsThroughTheRegisteredRectTransform) {
  Write("Resources/T.prefab", R"({"rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [10, 20],
                                          "pivot": [0.5, 0], "anchoredPosition": [3, 4]}})");
  auto* t = Resources::Load<GameObject>("T");
  ASSERT_NE(t, nullptr);
  // Looked up by name at run time, so this test needs no header of the UI toolkit and also works
  // in a build without it.
  const TypeInfo* rect = TypeRegistry::Find("RectTransform");
  if (!rect) {
    // Without the UI toolkit linked in, the object is still built and the gap is named.
    EXPECT_TRUE(log->Contains(LogType::Error, "needs the UI toolkit's RectTransform"));
    return;
  }
  EXPECT_TRUE(t->transform()->GetType().IsA(*rect));
  EXPECT_EQ(log->Count(LogType::Error) + log->Count(LogType::Warning), 0) << FirstProblem(*log);
  // The fields are read back through the writer for the same reason: the concrete type is not
  // known here.
  nlohmann::json fields = ContentWriter().WriteObject(*t->transform());
  EXPECT_EQ(fields["anchorMax"], nlohmann::json::parse("[1.0, 1.0]"));
  EXPECT_EQ(fields["sizeDelta"], nlohmann::json::parse("[10.0, 20.0]"));
  EXPECT_EQ(fields["pivot"], nlohmann::json::parse("[0.5, 0.0]"));
  EXPECT_EQ(fields["anchoredPosition"], nlohmann::json::parse("[3.0, 4.0]"));
}

TEST_F(TemplateFileTest, TemplateCyclesAreStopped) {
  Write("Resources/A.prefab", R"({"children": [{"template": "B"}]})");
  Write("Resources/B.prefab", R"({"children": [{"template": "A"}]})");
  // Building A starts B, and B asks for A again while A is unfinished. That inner request is
  // refused with an error, which ends the recursion, and the outer load still succeeds.
  auto* a = Resources::Load<GameObject>("A");
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(log->Contains(LogType::Error, "refers to itself while loading"));
  // A holds one copy of B, which could not hold A.
  ASSERT_EQ(a->transform()->childCount(), 1);
  EXPECT_EQ(a->transform()->GetChild(0)->childCount(), 0);
}

TEST_F(TemplateFileTest, EventListsBindEveryArgumentKind) {
  Write("Resources/Notes.txt", "n");
  // "argType" may be left out, in which case the method decides how "arg" is read: SetFloat turns
  // 2 into 2.0. "dynamic" takes no "arg" and passes on the value given to Invoke. The calls name
  // Child although it is declared further down in the file.
  Write("Resources/T.prefab", R"({"components": [{"type": "AssetsProbe",
    "onFire": [
      {"target": {"ref": "Child", "component": "AssetsProbe"}, "method": "Ping"},
      {"target": {"ref": "Child", "component": "AssetsProbe"}, "method": "SetInt", "arg": 3, "argType": "int"},
      {"target": {"ref": "Child", "component": "AssetsProbe"}, "method": "SetFloat", "arg": 2},
      {"target": {"ref": "Child", "component": "AssetsProbe"}, "method": "SetString", "arg": "hi"},
      {"target": {"ref": "Child", "component": "AssetsProbe"}, "method": "SetBool", "arg": true},
      {"target": {"ref": "Child", "component": "AssetsProbe"}, "method": "SetVector", "arg": [1, 2]},
      {"target": {"ref": "Child", "component": "AssetsProbe"}, "method": "SetObject", "arg": {"ref": "."},
       "argType": "object"},
      {"target": {"ref": "Child"}, "method": "SetActive", "arg": false}],
    "onScore": [{"target": {"ref": "Child", "component": "AssetsProbe"}, "method": "SetInt", "argType": "dynamic"}]
    }], "children": [{"name": "Child", "components": [{"type": "AssetsProbe"}]}]})");
  auto* t = Resources::Load<GameObject>("T");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(log->Count(LogType::Error) + log->Count(LogType::Warning), 0) << FirstProblem(*log);
  GameObject* clone = Instantiate(t);
  AssetsProbe* child = ProbeAt(clone, "Child");
  // Invoked before onFire, so its 42 stands first in the recorded calls.
  ProbeAt(clone, "")->onScore.Invoke(42);
  ProbeAt(clone, "")->onFire.Invoke();
  // The calls run in file order. The final SetActive targets the game object and not its probe, so
  // it is missing from this list and shows in the last check instead.
  EXPECT_EQ(child->calls, (std::vector<std::string>{"SetInt:42", "Ping", "SetInt:3", "SetFloat:2.000000",
                                                    "SetString:hi", "SetBool:true",
                                                    "SetVector:1.000000,2.000000", "SetObject"}));
  // The argument "." meant the template's root, and after cloning it means the root of the clone.
  EXPECT_EQ(child->lastObject, clone);
  EXPECT_FALSE(child->gameObject()->activeSelf());
}

TEST_F(TemplateFileTest, EventListMistakesAreNamed) {
  struct Case {
    const char* call;
    const char* logged;
  };
  // Each entry completes a call whose target, the probe on the same object, is already given. The
  // cases cover an unknown method, a missing, surplus or mistyped argument, a wrong argType, a
  // dead reference and an unknown key.
  const Case cases[] = {
      {R"("method": "Jump")", "AssetsProbe has no method 'Jump' callable by name"},
      {R"("method": "SetInt")", "SetInt takes a int argument"},
      {R"("method": "Ping", "arg": 1)", "Ping takes no argument"},
      {R"("method": "SetInt", "arg": 1, "argType": "float")", "argType 'float' does not match SetInt(int)"},
      {R"("method": "SetInt", "arg": 1, "argType": "long")", "unknown argType 'long'"},
      {R"("method": "SetInt", "arg": "one")", "expected a whole number"},
      {R"("method": "SetBool", "arg": 1)", "expected true or false"},
      {R"("method": "SetObject", "arg": {"ref": "Nope"})", "no object at 'Nope'"},
      {R"("method": "Ping", "extra": 1)", "unknown key 'extra' in a call"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    RestartWorld();
    App().assetsRoot = pack.string();
    log->Clear();
    Write("Resources/T.prefab", std::string(R"({"components": [{"type": "AssetsProbe", "onFire": [
      {"target": {"ref": ".", "component": "AssetsProbe"}, )") + c.call + R"(}]}]})");
    // A bad call never costs the template, which is still built and returned.
    ASSERT_NE(Resources::Load<GameObject>("T"), nullptr);
    EXPECT_TRUE(log->Contains(c.logged)) << FirstProblem(*log);
  }
}

TEST_F(TemplateFileTest, OverrideProblemsAreNamed) {
  Write("Resources/Part.prefab", R"({"components": [{"type": "AssetsProbe"}], "children": [{"name": "Tip"}]})");
  // Override paths start at the nested copy, with "." for its root. Tip exists but has no probe,
  // so an override can change a component but does not add one.
  Write("Resources/T.prefab", R"({"children": [{"template": "Part", "overrides": {
      "Nope": {"active": false},
      "Tip": {"AssetsProbe": {"count": 1}},
      ".": {"Nonsense": 1, "AssetsProbe": {"count": 2}}}}]})");
  auto* t = Resources::Load<GameObject>("T");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(log->Contains(LogType::Error, "the template has no object at 'Nope'"));
  EXPECT_TRUE(log->Contains(LogType::Error, "the object has no AssetsProbe to override"));
  EXPECT_TRUE(log->Contains(LogType::Error, "'Nonsense' is neither an object key nor a component type"));
  // The valid override is applied although a wrong key stands beside it in the same entry. The
  // copy is found as "Part", since its entry gives no name of its own.
  EXPECT_EQ(ProbeAt(t, "Part")->count, 2);
}

}  // namespace
}  // namespace engine::assets_test
