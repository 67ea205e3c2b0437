/*
 * Checks how a material stores its properties and how a renderer turns a shared material into a
 * private copy. The first call of material() makes the copy, and from then on sharedMaterial()
 * returns it too. The copy belongs to the renderer and dies with it, or when it is replaced after
 * a new shared material is set. Properties are reached by name or by id, and the main colour and
 * texture each answer to two names.
 */
#include <gtest/gtest.h>

#include "platform/data/Texture2D.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "support/World.h"

using engine::Material;
using engine::MeshRenderer;
using engine::Shader;
using testing_support::World;

namespace {

class MaterialTest : public ::testing::Test {
protected:
    // Null is accepted for shared and leaves the renderer with the default material.
    MeshRenderer* MakeRenderer(Material* shared) {
        auto* renderer = world.CreateWith<MeshRenderer>("Bill");
        renderer->SetPrimitive(engine::PrimitiveMesh::Box);
        renderer->SetSharedMaterial(shared);
        return renderer;
    }

    World world;
};

TEST_F(MaterialTest, InstanceIsMadeOnceOnFirstAccessAndNotShared) {
    Material shared("Money");
    shared.SetColor(Color::green());
    shared.SetFloat("_CutoffHeight", 2.0f);
    MeshRenderer* first = MakeRenderer(&shared);
    MeshRenderer* second = MakeRenderer(&shared);
    EXPECT_FALSE(first->hasInstanceMaterial());

    Material* instance = first->material();
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, &shared);
    EXPECT_EQ(first->material(), instance);  // the same one from then on
    // Once the copy exists, the renderer no longer hands out the original, so code that wants to
    // change the shared material must keep its own pointer to it.
    EXPECT_EQ(first->sharedMaterial(), instance);
    EXPECT_TRUE(first->hasInstanceMaterial());
    EXPECT_EQ(instance->name(), "Money (Instance)");
    EXPECT_EQ(instance->color(), Color::green());
    EXPECT_EQ(instance->GetFloat("_CutoffHeight"), 2.0f);

    // These writes reach the copy alone, so the original keeps green and 2, and other renderers
    // that share it look the same as before.
    instance->SetColor(Color::red());
    instance->SetFloat("_CutoffHeight", 5.0f);
    EXPECT_EQ(shared.color(), Color::green());
    EXPECT_EQ(shared.GetFloat("_CutoffHeight"), 2.0f);
    // The second renderer has not asked for a material of its own yet, so it still uses the
    // original. The next check makes its copy, which must differ from the first one's.
    EXPECT_EQ(second->sharedMaterial(), &shared);
    EXPECT_NE(second->material(), instance);
}

TEST_F(MaterialTest, InstanceDiesWithItsRendererAndIsReplacedAfterANewSharedMaterial) {
    Material a("A");
    Material b("B");
    MeshRenderer* renderer = MakeRenderer(&a);
    // A Ref does not keep the material alive and compares equal to null once it is gone, which
    // lets the test watch the copy die.
    Ref<Material> firstInstance = renderer->material();
    renderer->SetSharedMaterial(&b);
    EXPECT_EQ(renderer->sharedMaterial(), &b);
    Material* secondInstance = renderer->material();
    EXPECT_EQ(secondInstance->name(), "B (Instance)");
    EXPECT_EQ(firstInstance, nullptr);  // the old copy was let go
    Ref<Material> kept = secondInstance;
    engine::Object::Destroy(&renderer->gameObject());
    world.Step();
    EXPECT_EQ(kept, nullptr);
}

TEST_F(MaterialTest, ARendererWithoutAMaterialCopiesTheDefault) {
    MeshRenderer* renderer = MakeRenderer(nullptr);
    Material* instance = renderer->material();
    ASSERT_NE(instance, nullptr);
    instance->SetColor(Color::blue());
    // If blue had been written into the default itself, this second renderer's copy would be blue
    // as well.
    EXPECT_NE(MakeRenderer(nullptr)->material()->color(), Color::blue());
}

TEST_F(MaterialTest, NamedPropertiesByNameOrId) {
    Material m("Track");
    m.SetVector("_Tiling", Vector4(4.4f, 12.0f, 0.0f, 0.0f));
    // Only the id is passed here, so the entry has an empty name, yet a lookup by name still finds
    // it because both lead to the same id.
    m.SetFloat(Shader::PropertyToID("_CutoffHeight"), 1.5f);
    m.SetColor("_EmissionColor", Color::yellow());
    m.SetTextureScale("_DetailMap", Vector2(2.0f, 3.0f));

    EXPECT_EQ(m.GetVector(Shader::PropertyToID("_Tiling")), Vector4(4.4f, 12.0f, 0.0f, 0.0f));
    EXPECT_EQ(m.GetFloat("_CutoffHeight"), 1.5f);
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::yellow());
    EXPECT_EQ(m.GetTextureScale("_DetailMap"), Vector2(2.0f, 3.0f));
    EXPECT_TRUE(m.HasProperty("_Tiling"));
    EXPECT_FALSE(m.HasProperty("_Missing"));
    EXPECT_EQ(m.GetFloat("_Missing"), 0.0f);
    // A missing scale reads as (1, 1) and not as 0, so it leaves texture coordinates unchanged
    // when multiplied in.
    EXPECT_EQ(m.GetTextureScale("_Missing"), Vector2(1.0f, 1.0f));
    // Four setters on four names make four entries, in the order they were set. The lookups of
    // _Missing above added none.
    ASSERT_EQ(m.properties().size(), 4u);
    EXPECT_EQ(m.properties()[0].name, "_Tiling");
    EXPECT_EQ(m.properties()[1].name, "");  // set by id only
    // The joined string sits in a buffer of its own, so equal ids must come from the characters
    // and not from the address. Case counts, as the next check shows.
    EXPECT_EQ(Shader::PropertyToID("_Tiling"), Shader::PropertyToID(std::string("_Ti") + "ling"));
    EXPECT_NE(Shader::PropertyToID("_Tiling"), Shader::PropertyToID("_tiling"));
}

TEST_F(MaterialTest, MainColourAndTextureAnswerToBothNamings) {
    Material m("Platform");
    auto* texture = engine::Texture2D::Create("Track", 64, 64, Color::white());
    engine::RenderTexture target(32, 32);
    // Each value is set under one name and read under the other: _BaseMap and _MainTex share a
    // slot, and so do _BaseColor and _Color.
    m.SetTextureScale("_BaseMap", Vector2(1.0f, 7.5f));
    m.SetTexture("_MainTex", texture);
    m.SetColor("_BaseColor", Color::cyan());
    EXPECT_EQ(m.mainTextureScale(), Vector2(1.0f, 7.5f));
    EXPECT_EQ(m.GetTextureScale("_MainTex"), Vector2(1.0f, 7.5f));
    EXPECT_EQ(m.mainTexture(), texture);
    EXPECT_EQ(m.GetTexture("_BaseMap"), texture);
    EXPECT_EQ(m.color(), Color::cyan());
    EXPECT_EQ(m.GetColor("_Color"), Color::cyan());
    EXPECT_TRUE(m.HasProperty("_BaseMap"));
    // The main colour, texture and scale are kept outside the property list, so three writes leave
    // it empty.
    EXPECT_TRUE(m.properties().empty());
    m.SetTexture("_Reflection", &target);
    EXPECT_EQ(m.GetTexture("_Reflection"), &target);
}

TEST_F(MaterialTest, CopiesAreIndependentAndChangesMoveTheVersion) {
    Material original("Gold", "Custom/Cutoff");
    original.SetFloat("_CutoffHeight", 1.0f);
    original.EnableKeyword("_FILL");
    Material copy(original);
    EXPECT_EQ(copy.shader(), "Custom/Cutoff");
    EXPECT_TRUE(copy.IsKeywordEnabled("_FILL"));
    // Taken after the copy and before the writes. The test asks only that the number grows, not by
    // how much.
    const auto version = copy.version();
    copy.SetFloat("_CutoffHeight", 3.0f);
    copy.DisableKeyword("_FILL");
    EXPECT_GT(copy.version(), version);
    EXPECT_EQ(original.GetFloat("_CutoffHeight"), 1.0f);
    EXPECT_TRUE(original.IsKeywordEnabled("_FILL"));
}

}  // namespace
