/*
 * Loads collections and templates from JSON files in a temporary resource folder and checks that
 * references between assets, and from an asset to a registered prefab, are resolved. Types and the
 * prefab are registered first, then the files are written, and the asset root is set before the
 * first load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/collections/CollectionTypes.h"
#include "common/collections/RandomCollectionItemProvider.h"
#include "common/collections/StringCollection.h"
#include "common/pooling/PoolingTypes.h"
#include "common/pooling/TemplateContainer.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Resources.h"
#include "support/TempDir.h"
#include "support/World.h"

namespace {

using Ambergrid::Runtime::RuntimeCollections::RandomCollectionItemProvider;
using Ambergrid::RuntimeCollections::StringCollection;

TEST(CollectionAssets, AuthoredCollectionsAndTemplatesLoadFromJson) {
    // The "type" strings in the JSON can be resolved once their types are registered, so this
    // precedes loading.
    Ambergrid::RuntimeCollections::RegisterCollectionTypes();
    Pooling::RegisterPoolingTypes();
    static const engine::Prefab& popup = engine::Prefab::Register(
        "CollectionAssetsPopup", [] { return engine::GameObject::Create("Popup"); });
    testing_support::TempDir dir;
    dir.Write("Resources/Lists/Names.json",
              R"({"type": "StringCollection", "name": "Names", "items": ["Ann", "Bo", "Cy"]})");
    dir.Write(
        "Resources/Lists/Deal.json",
        R"({"type": "RandomCollectionItemProvider", "name": "Deal", "collection": "Resources/Lists/Names"})");
    dir.Write(
        "Resources/Templates.json",
        R"({"type": "TemplateContainer", "name": "Templates", "textPf": "CollectionAssetsPopup"})");

    testing_support::World world;
    engine::AssetDatabase::Current().SetRoot(dir.path());
    auto* deal = engine::Resources::Load<RandomCollectionItemProvider>("Lists/Deal");
    ASSERT_NE(deal, nullptr) << world.log().Dump();
    // Pointer equality shows that the reference and a direct load yield one shared instance.
    ASSERT_EQ(deal->collection, engine::Resources::Load<StringCollection>("Lists/Names"));
    std::vector<std::string> pass;
    // Three draws from three items make one full pass; sorting removes the random order.
    for (int i = 0; i < 3; ++i) pass.push_back(deal->Get<std::string>());
    std::sort(pass.begin(), pass.end());
    EXPECT_EQ(pass, (std::vector<std::string>{"Ann", "Bo", "Cy"}));

    auto* templates = engine::Resources::Load<TemplateContainer>("Templates");
    ASSERT_NE(templates, nullptr) << world.log().Dump();
    EXPECT_EQ(templates->textPf, &popup);
    // The JSON has no entry for this field, so it stays null.
    EXPECT_EQ(templates->emojiPf, nullptr);
}

}  // namespace
