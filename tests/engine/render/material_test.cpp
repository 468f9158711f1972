/*
 * Exercises materials through their property accessors, copies, renderers and content files, and
 * then the global shader values and scene settings around them. Most tests build a material with
 * the fixture's helper, write values by name or by id and read them back the other way. The
 * content test instead writes text to a file and runs it through the registered loader. Tests that
 * look for errors or for destroyed objects depend on order: the log is cleared before each broken
 * file, and a frame is stepped after a destroy.
 */
#include "engine/render/material.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/resource_loader.h"
#include "engine/assets/texture2d.h"
#include "engine/math/math_test_util.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader.h"
#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

using mathtest::Near;

class MaterialTest : public testing_support::EngineTest {
 protected:
  // Gives a new material on each call, so tests can compare identities. The checks rely on its
  // shader declaring `_Color` and `_MainTex` and having queue 2000.
  Material* Make(const char* name) {
    Material* m = Material::Create(Shader::Find("Custom/Unlit"));
    m->set_name(name);
    return m;
  }
  // Runs the registered reader of `kind` on a file with `text`.
  std::unique_ptr<Object> LoadAsset(const TypeInfo& kind, const std::string& ext, const std::string& text) {
    // Each call with the same extension overwrites the same file, so the loader has to be done
    // with it when it returns. The caller owns the result and must keep the pointer alive while
    // using a raw one taken from it.
    std::string path = (dataDir / ("asset" + ext)).string();
    std::ofstream(path) << text;
    for (auto& l : ResourceLoaders::All())
      if (l.kind == &kind && l.load) return l.load(path, "Folder/asset");
    // The failure is recorded as well as returning null, since the broken-file test expects null
    // and would otherwise pass with no loader at all.
    ADD_FAILURE() << "no loader for " << kind.name;
    return nullptr;
  }
};

TEST_F(MaterialTest, HasPropertyCoversDeclaredAndSetValues) {
  Material* m = Make("M");
  EXPECT_TRUE(m->HasProperty("_Color"));    // declared by the shader
  EXPECT_TRUE(m->HasProperty("_MainTex"));
  EXPECT_FALSE(m->HasProperty("_Glow"));
  // The shader does not declare this name; setting a value is enough to make the material have it.
  m->SetFloat("_Glow", 2.5f);
  EXPECT_TRUE(m->HasProperty("_Glow"));
  EXPECT_TRUE(m->HasProperty(Shader::PropertyToID("_Glow")));
  // Declared defaults before anything is set; unknown values read as zero.
  EXPECT_TRUE(Near(m->color(), Color::white()));
  EXPECT_TRUE(Near(m->mainTextureScale(), {1, 1}));
  // Reading a name that was neither declared nor set gives zero and needs no check beforehand.
  EXPECT_FLOAT_EQ(m->GetFloat("_Missing"), 0.0f);
  EXPECT_EQ(m->mainTexture(), nullptr);
}

TEST_F(MaterialTest, ValuesSetByIdAndByNameAreTheSame) {
  Material* m = Make("M");
  const int tint = Shader::PropertyToID("_Tint");
  // Written by id and read by name, so this fails if the two ways of naming a property lead to
  // different values.
  m->SetColor(tint, Color::red());
  EXPECT_TRUE(Near(m->GetColor("_Tint"), Color::red()));
  m->SetVector("_Wind", Vector4(1, 2, 3, 4));
  EXPECT_TRUE(Near(m->GetVector(Shader::PropertyToID("_Wind")), Vector4(1, 2, 3, 4)));
  m->SetInt("_Stencil", 3);
  EXPECT_EQ(m->GetInt("_Stencil"), 3);
  // A colour reads back as a vector and the other way round.
  EXPECT_TRUE(Near(m->GetVector(tint), Vector4(1, 0, 0, 1)));
  auto* tex = world->CreateObject<Texture2D>(4, 4);
  m->set_mainTexture(tex);
  m->set_mainTextureOffset({0.25f, 0.5f});
  // The main texture and its offset are the `_MainTex` property under another name, so both routes
  // must agree.
  EXPECT_EQ(m->GetTexture("_MainTex"), tex);
  EXPECT_TRUE(Near(m->GetTextureOffset("_MainTex"), {0.25f, 0.5f}));
  // The queue comes from the shader until the material sets its own.
  EXPECT_EQ(m->renderQueue(), 2000);
  m->set_renderQueue(3000);
  EXPECT_EQ(m->renderQueue(), 3000);
}

TEST_F(MaterialTest, CopiesAreIndependent) {
  Material* source = Make("Source");
  source->SetFloat("_Speed", 1.0f);
  source->set_color(Color::green());
  source->EnableKeyword("FOG_ON");

  Material* copy = Material::Create(*source);
  Material* cloned = Instantiate(source);
  Material* target = Material::Create(Shader::Find("Other"));
  // This value is here only to be lost: the copy below has to replace the target's whole set of
  // values, not merge into it.
  target->SetFloat("_Only", 9.0f);
  target->CopyPropertiesFromMaterial(*source);
  for (Material* m : {copy, cloned, target}) {
    EXPECT_NE(m->GetInstanceID(), source->GetInstanceID());
    EXPECT_FLOAT_EQ(m->GetFloat("_Speed"), 1.0f);
    EXPECT_TRUE(Near(m->color(), Color::green()));
    EXPECT_TRUE(m->IsKeywordEnabled("FOG_ON"));
    // Writing 7 after the checks exposes shared storage. If two copies shared values, the next one
    // round the loop would read 7 instead of 1, and the source would no longer read 1 afterwards.
    m->SetFloat("_Speed", 7.0f);
  }
  EXPECT_FLOAT_EQ(source->GetFloat("_Speed"), 1.0f);
  EXPECT_EQ(copy->shader(), source->shader());
  EXPECT_EQ(cloned->shader(), source->shader());
  // Copying values replaces them and leaves the shader alone.
  EXPECT_FALSE(target->HasProperty("_Only"));
  EXPECT_EQ(target->shaderName(), "Other");
}

TEST_F(MaterialTest, RendererMaterialIsAPrivateCopyMadeOnce) {
  Material* shared = Make("Road");
  GameObject* a = GameObject::NewWith<MeshRenderer>("A");
  GameObject* b = GameObject::NewWith<MeshRenderer>("B");
  auto* ra = a->GetComponent<MeshRenderer>();
  auto* rb = b->GetComponent<MeshRenderer>();
  ra->set_sharedMaterial(shared);
  rb->set_sharedMaterial(shared);

  // The first call makes the copy and also installs it as the renderer's shared material. That is
  // why the second call returns the same object instead of copying again, and why
  // `sharedMaterial()` now gives the copy.
  Material* own = ra->material();
  ASSERT_NE(own, shared);
  EXPECT_EQ(ra->material(), own);
  EXPECT_EQ(ra->sharedMaterial(), own);
  EXPECT_EQ(own->name(), "Road (Instance)");
  own->set_color(Color::blue());
  EXPECT_TRUE(Near(shared->color(), Color::white()));
  // The other renderer still points at the original, so colouring the copy blue cannot reach it.
  EXPECT_EQ(rb->sharedMaterial(), shared);

  // A per-renderer block changes nothing in the materials.
  MaterialPropertyBlock block;
  block.SetColor("_Color", Color::red());
  // This renderer still uses the shared material, so a block that wrote through to it would turn
  // the shared colour red.
  rb->SetPropertyBlock(block);
  MaterialPropertyBlock read;
  rb->GetPropertyBlock(read);
  EXPECT_TRUE(Near(read.GetColor(Shader::PropertyToID("_Color")), Color::red()));
  EXPECT_TRUE(Near(shared->color(), Color::white()));

  // The copy goes with its renderer; the shared material stays.
  Ref<Material> ownRef(own);
  Object::Destroy(a);
  // The frame is run before the check so that a destroy put off until later in the frame has taken
  // effect.
  Step();
  EXPECT_FALSE(ownRef);
  EXPECT_TRUE(IsAlive(shared));
}

TEST_F(MaterialTest, ContentFileIsReadAndBrokenFilesAreRefused) {
  auto obj = LoadAsset(Material::StaticType(), ".mat", R"({
    "shader": "Custom/Road", "renderQueue": 2450,
    "colors": {"_Color": [1, 0.5, 0, 1]}, "floats": {"_Curve": 0.02},
    "vectors": {"_Dir": {"x": 1, "y": 2}}, "keywords": ["CURVED"],
    "textures": {"_MainTex": {"asset": "Textures/Road", "scale": [2, 4]}}})");
  // `obj` keeps ownership and `m` only borrows, so `obj` has to outlive the checks below.
  auto* m = dynamic_cast<Material*>(obj.get());
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->shaderName(), "Custom/Road");
  EXPECT_EQ(m->renderQueue(), 2450);
  EXPECT_TRUE(Near(m->color(), Color(1, 0.5f, 0, 1)));
  EXPECT_FLOAT_EQ(m->GetFloat("_Curve"), 0.02f);
  // The file gives only x and y; the components left out read as zero.
  EXPECT_TRUE(Near(m->GetVector("_Dir"), Vector4(1, 2, 0, 0)));
  EXPECT_TRUE(m->IsKeywordEnabled("CURVED"));
  EXPECT_TRUE(Near(m->mainTextureScale(), {2, 4}));
  // The texture is kept as a path here, and its scale can be read without the image being present.
  EXPECT_EQ(m->textureAssetPaths().at("_MainTex"), "Textures/Road");

  // The first text is not JSON at all; the second is valid JSON with an array at the root where an
  // object is needed. Each must give null and exactly one error, and the log is cleared every time
  // because errors add up.
  for (const char* broken : {"{ not json", "[1, 2]"}) {
    log->Clear();
    EXPECT_EQ(LoadAsset(Material::StaticType(), ".mat", broken), nullptr);
    EXPECT_EQ(log->Count(LogType::Error), 1) << broken;
  }
  // Wrongly typed values fall back instead of failing the whole material.
  auto lenient = LoadAsset(Material::StaticType(), ".mat", R"({"shader": 5, "floats": {"_A": "x", "_B": 1}})");
  ASSERT_NE(lenient, nullptr);
  EXPECT_FLOAT_EQ(static_cast<Material*>(lenient.get())->GetFloat("_B"), 1.0f);
  // The text value for `_A` is dropped rather than stored as zero, so the property does not exist,
  // while its neighbour `_B` still loads.
  EXPECT_FALSE(static_cast<Material*>(lenient.get())->HasProperty("_A"));
}

TEST_F(MaterialTest, GlobalsAndSceneSettingsArePerWorld) {
  Shader::SetGlobalFloat("_CurveStrength", 0.3f);
  Shader::SetGlobalColor(Shader::PropertyToID("_FogTint"), Color::cyan());
  Shader::SetGlobalMatrix("_Bend", Matrix4x4::Scale({2, 2, 2}));
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(Shader::PropertyToID("_CurveStrength")), 0.3f);
  EXPECT_TRUE(Near(Shader::GetGlobalColor("_FogTint"), Color::cyan()));
  EXPECT_EQ(Shader::GetGlobalMatrix("_Bend"), Matrix4x4::Scale({2, 2, 2}));
  // An unset matrix reads as identity, unlike an unset float, which reads as zero.
  EXPECT_EQ(Shader::GetGlobalMatrix("_Unset"), Matrix4x4::identity());

  RenderSettings::set_fog(true);
  RenderSettings::set_fogMode(FogMode::Linear);
  RenderSettings::set_fogStartDistance(10);
  RenderSettings::set_fogEndDistance(80);
  RenderSettings::set_skybox(Make("Sky"));
  DynamicGI::UpdateEnvironment();
  // Called twice on purpose: the count goes up with each call, even when nothing has changed in
  // between.
  DynamicGI::UpdateEnvironment();
  EXPECT_TRUE(RenderSettings::fog());
  EXPECT_EQ(RenderSettings::fogMode(), FogMode::Linear);
  EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 80.0f);
  EXPECT_EQ(RenderSettings::skybox()->name(), "Sky");
  EXPECT_EQ(DynamicGI::updateEnvironmentCount(), 2);

  // A new world must start from defaults, so nothing set above may carry over: the float is back
  // to zero, fog is off and the count starts again.
  RestartWorld();
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_CurveStrength"), 0.0f);
  EXPECT_FALSE(RenderSettings::fog());
  EXPECT_EQ(DynamicGI::updateEnvironmentCount(), 0);
}

}  // namespace
}  // namespace engine
