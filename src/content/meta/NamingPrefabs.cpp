/*
 * Builds the naming screen as a prefab: a CharacterNamer on the root, two display models of the
 * couple and an overlay canvas whose controls call back into the namer. The tap areas choose a
 * side, the close button ends naming, and the save button reports only through its rewarded
 * success event. The canvas and both models start inactive, which leaves showing them to the
 * namer.
 */
#include "content/meta/NamingPrefabs.h"

#include <string>

#include "common/variables/IntVariable.h"
#include "common/variables/StringVariable.h"
#include "content/ContentShapes.h"
#include "content/ContentUi.h"
#include "content/shop/ShopCatalogue.h"
#include "meta/naming/CharacterNamer.h"
#include "meta/naming/NameCharacterSelector.h"
#include "platform/core/Prefab.h"
#include "platform/data/Resources.h"
#include "platform/ui/InputField.h"
#include "services/RewardedButton.h"
#include "shop/ShopItem.h"

namespace {

namespace ui = content::ui;
using Ambergrid::Variables::IntVariable;
using Ambergrid::Variables::StringVariable;
using engine::Resources;

const Color kPanel{0.13f, 0.15f, 0.24f, 0.92f};
const Color kGold{1.0f, 0.80f, 0.20f};
const Color kGreen{0.30f, 0.78f, 0.42f};
const Color kVideoRed{0.9f, 0.2f, 0.3f};
// Almost transparent, so the characters show through while the button still has an image to be
// tapped on.
const Color kTapArea{1.0f, 1.0f, 1.0f, 0.04f};
const Color kInk{0.12f, 0.12f, 0.16f};

// Parked just below the screen's bottom edge, the save button shows wholly at
// the raised position.
constexpr float kSaveHolderY = -CharacterNamer::kSaveButtonParkedY - 45.0f;
// Half of this height is the 45 in kSaveHolderY, so change them together. With a parked offset of
// -200 the holder would sit at 155 and the button's centre at -45, putting its top edge exactly on
// the screen's bottom edge.
constexpr float kSaveButtonHeight = 90.0f;

// One display model of the couple: a capsule per couple skin, coloured like
// the skin's shop picture (the colours the runner characters wear).
NameCharacterSelector* BuildDisplayModel(Transform& parent, std::string_view name, float x) {
    GameObject* holder = GameObject::Create(name, &parent);
    holder->transform().SetLocalPosition({x, 0.0f, 0.0f});
    auto* selector = holder->AddComponent<NameCharacterSelector>();
    // The map screen loads the same path, so both screens follow one active couple.
    selector->activeCharacterIndex = Resources::Load<IntVariable>("Variables/Shop/ActiveCoupleIndex");
    const std::vector<ShopItem*> couples = LoadCoupleItems();
    // Models are added in catalogue order, so entry i of the selector's characters is the skin of
    // couple i. A couple without a picture gets a white model.
    for (std::size_t i = 0; i < couples.size(); ++i) {
        const std::string skin = "CoupleSkin" + std::to_string(i + 1);
        const Color color = couples[i]->itemSprite != nullptr ? couples[i]->itemSprite->color : Color::white();
        GameObject* model = content::Shape("Skin" + std::to_string(i + 1), engine::PrimitiveMesh::Capsule,
                                           content::ColorMaterial(skin, color), {0.0f, 1.0f, 0.0f}, {0.8f, 1.0f, 0.8f},
                                           &holder->transform());
        // Just the first skin starts active, so the models standing on the same spot don't show at
        // once.
        model->SetActive(i == 0);
        selector->characters.emplace_back(model);
    }
    holder->SetActive(false);
    return selector;
}

// The input field, its text and its placeholder all hang under the white box, so switching the box
// off hides the whole field.
engine::InputField* BuildField(Transform& canvas) {
    engine::Image* box = ui::Panel("NameField", canvas, ui::kCenter, {0.0f, -260.0f}, {800.0f, 130.0f}, Color::white());
    auto* field = box->gameObject().AddComponent<engine::InputField>();
    field->targetGraphic = box;
    engine::Text* text = ui::Label("Text", box->transform(), ui::kCenter, {0.0f, 0.0f}, {740.0f, 110.0f}, "", 60, kInk);
    engine::Text* hint = ui::Label("Placeholder", box->transform(), ui::kCenter, {0.0f, 0.0f}, {740.0f, 110.0f},
                                   "Type a name", 60, {0.6f, 0.6f, 0.65f});
    field->textComponent = text;
    field->placeholder = hint;
    field->lineType = engine::InputField::LineType::SingleLine;
    box->gameObject().SetActive(false);
    return field;
}

GameObject* BuildNamingScreen() {
    GameObject* root = GameObject::Create(std::string(kNamingScreenPrefab));
    auto* namer = root->AddComponent<CharacterNamer>();
    // The listeners below capture this reference by value and test it before use, so a late event
    // is ignored once the namer is gone.
    Ref<CharacterNamer> namerRef(namer);
    namer->leftPName = Resources::Load<StringVariable>("Variables/Naming/LeftPName");
    namer->rightPName = Resources::Load<StringVariable>("Variables/Naming/RightPName");

    GameObject* models = GameObject::Create("DisplayModels", &root->transform());
    namer->leftP = BuildDisplayModel(models->transform(), "LeftDisplay", -1.2f);
    namer->rightP = BuildDisplayModel(models->transform(), "RightDisplay", 1.2f);

    engine::Canvas* canvas = ui::OverlayCanvas("NameCanvas", kNamingSortingOrder, &root->transform());
    Transform& c = canvas->transform();
    namer->nameCanvas = &canvas->gameObject();

    // The tap areas cover the two characters; the labels stand above them.
    engine::Image* leftArea = ui::Panel("LeftTapArea", c, ui::kCenter, {-270.0f, 150.0f}, {520.0f, 900.0f}, kTapArea);
    // With a width of 520, the left area spans x -530 to -10 and this one 10 to 530. The gap of 20
    // keeps a tap from landing on both.
    engine::Image* rightArea = ui::Panel("RightTapArea", c, ui::kCenter, {270.0f, 150.0f}, {520.0f, 900.0f}, kTapArea);
    namer->leftButton = leftArea->gameObject().AddComponent<engine::Button>();
    namer->rightButton = rightArea->gameObject().AddComponent<engine::Button>();
    namer->leftButton->SetImage(leftArea);
    namer->rightButton->SetImage(rightArea);
    namer->leftButton->onClick.AddListener([namerRef] {
        if (namerRef != nullptr) namerRef->SelectLeft();
    });
    namer->rightButton->onClick.AddListener([namerRef] {
        if (namerRef != nullptr) namerRef->SelectRight();
    });
    // Left comes first, so nameTextUIs holds the left label at 0 and the right one at 1. The
    // plates start at y 600, just where the tap areas end.
    for (float x : {-270.0f, 270.0f}) {
        engine::Image* plate = ui::Panel("NamePlate", c, ui::kCenter, {x, 660.0f}, {480.0f, 120.0f}, kPanel);
        plate->SetRaycastTarget(false);
        namer->nameTextUIs.emplace_back(ui::Label("Name", plate->transform(), ui::kCenter, {0.0f, 0.0f}, {460.0f, 110.0f}, "", 60));
    }

    // The field spans y -325 to -195 and overlaps the tap areas, which reach down to -300.
    // Creating it after them places it on top.
    namer->inputField = BuildField(c);
    namer->tutorial = &ui::Label("Hint", c, ui::kCenter, {0.0f, -460.0f}, {900.0f, 120.0f}, "TAP A CHARACTER TO NAME IT", 56, kGold)
                           ->gameObject();
    namer->tutorial->SetActive(false);
    engine::Button* close = ui::LabelButton("CloseButton", c, {1.0f, 1.0f}, {-100.0f, -100.0f}, {120.0f, 120.0f}, "X", kPanel, 64);
    close->onClick.AddListener([namerRef] {
        if (namerRef != nullptr) namerRef->CloseNaming();
    });

    // The holder stays put and has no size of its own; the namer is given the button's rect, whose
    // position is relative to this point.
    engine::RectTransform* saveHolder = ui::Rect("SaveHolder", c, ui::kBottom, {0.0f, kSaveHolderY}, {0.0f, 0.0f});
    engine::Button* save = ui::LabelButton("SaveButton", *saveHolder, ui::kCenter,
                                           {0.0f, CharacterNamer::kSaveButtonParkedY}, {620.0f, kSaveButtonHeight},
                                           "   SAVE NAMES", kGreen, 52);
    engine::Image* video = ui::Panel("VideoIcon", save->transform(), {0.0f, 0.5f}, {70.0f, 0.0f}, {80.0f, 60.0f}, kVideoRed);
    // Lets a tap on the icon go through to the button beneath it.
    video->SetRaycastTarget(false);
    auto* rewarded = save->gameObject().AddComponent<RewardedButton>();
    rewarded->button = save;
    rewarded->imgVideo = video;
    // Saving hangs on the reward's success, not on the button's click, so a click alone doesn't
    // save the names.
    rewarded->onSuccess.AddListener([namerRef] {
        if (namerRef != nullptr) namerRef->OnNamesSavedRW();
    });
    namer->saveButton = &static_cast<engine::RectTransform&>(save->transform());

    // Only the canvas is switched off. The root stays active because the namer that opens the
    // screen sits on it.
    canvas->gameObject().SetActive(false);
    return root;
}

}  // namespace

void RegisterNamingPrefabs() {
    if (engine::Prefab::Find(kNamingScreenPrefab) != nullptr) return;
    engine::Prefab::Register(std::string(kNamingScreenPrefab), BuildNamingScreen);
}
