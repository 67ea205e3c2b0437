/*
 * Builds a static settings panel on one overlay canvas and a translucent fade on a second one
 * above it. Rect places a box of fixed size at an anchor point, Fill stretches a child over its
 * parent, and Picture and Words put a graphic on the rectangle they are given; the controls are
 * composed from these four. The director receives the name field and its text here and acts on
 * them later, in its Start.
 */
#include "app/demo/DemoWidgets.h"

#include "app/demo/DemoDirector.h"
#include "platform/Prelude.h"
#include "platform/data/Sprite.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace demo {

namespace {

using engine::RectTransform;

// Both anchors are the same point of the parent, so `size` is the real size and `position` an
// offset from that point, with negative y going down.
RectTransform* Rect(const char* name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size) {
    auto* rect = GameObject::Create(name, &parent)->AddComponent<RectTransform>();
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

// The size delta is added to the parent's size, so the inset counts twice, once per side: an inset
// of 18 in the 96-unit box leaves a check mark of 60 by 60.
RectTransform* Fill(const char* name, Transform& parent, Vector2 inset = Vec2::zero) {
    auto* rect = GameObject::Create(name, &parent)->AddComponent<RectTransform>();
    rect->SetAnchorMin(Vec2::zero);
    rect->SetAnchorMax(Vec2::one);
    rect->SetSizeDelta(-inset * 2.0f);
    return rect;
}

engine::Image* Picture(RectTransform& rect, Color color, engine::Sprite* sprite = nullptr) {
    auto* image = rect.gameObject().AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetSprite(sprite);
    return image;
}

// Raycasts are off so that presses go to the control behind the text. Where a control already has
// a picture, its words go on a child rectangle of their own.
engine::Text* Words(RectTransform& rect, const char* text, int size, Color color,
                    engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
    auto* label = rect.gameObject().AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(anchor);
    label->SetRaycastTarget(false);
    return label;
}

// The sorting order decides which canvas lies in front; a higher number covers a lower one.
engine::Canvas* OverlayCanvas(const char* name, int sortingOrder) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1080.0f, 1920.0f};
    return canvas;
}

}  // namespace

void DemoWidgets::Build() const {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor({0.30f, 0.55f, 0.85f});
    auto* director = GameObject::Create("Demo")->AddComponent<DemoDirector>();

    auto* rounded = engine::Sprite::Create("Rounded", {120.0f, 120.0f}, Color::white(), "rounded");
    auto* circle = engine::Sprite::Create("Circle", {128.0f, 128.0f}, Color::white(), "circle");
    const Color ink{0.15f, 0.17f, 0.30f};
    const Vector2 top{0.5f, 1.0f};
    Transform& root = OverlayCanvas("Widgets", 0)->transform();

    RectTransform* panel = Rect("Panel", root, {0.5f, 0.5f}, Vec2::zero, {920.0f, 1500.0f});
    Picture(*panel, {0.97f, 0.96f, 0.92f}, rounded);
    Words(*Rect("Title", *panel, top, {0.0f, -90.0f}, {800.0f, 110.0f}), "Settings", 72, ink);

    // Two toggles: on (check mark shown) and off.
    const char* toggleNames[2] = {"Sound", "Vibration"};
    for (int i = 0; i < 2; ++i) {
        // The rows sit at -230 and -360; at 110 high they leave 20 units between them.
        RectTransform* row = Rect("ToggleRow", *panel, top, {0.0f, -230.0f - 130.0f * static_cast<float>(i)}, {760.0f, 110.0f});
        Words(*Fill("Label", *row), toggleNames[i], 56, ink, engine::TextAnchor::MiddleLeft);
        // Anchored to the middle of the row's right edge: its centre is 55 units in and half its
        // width is 48, which leaves a margin of 7.
        RectTransform* box = Rect("Box", *row, {1.0f, 0.5f}, {-55.0f, 0.0f}, {96.0f, 96.0f});
        Picture(*box, {0.80f, 0.82f, 0.88f}, rounded);
        auto* check = Picture(*Fill("Check", *box, {18.0f, 18.0f}), {0.20f, 0.75f, 0.35f}, rounded);
        auto* toggle = box->gameObject().AddComponent<engine::Toggle>();
        toggle->targetGraphic = box->gameObject().GetComponent<engine::Image>();
        toggle->graphic = check;
        // Sets the starting state without telling change listeners, as nobody has pressed anything
        // yet.
        toggle->SetIsOnWithoutNotify(i == 0);
    }

    // A name field, focused, with its caret after the text.
    RectTransform* fieldRect = Rect("NameField", *panel, top, {0.0f, -520.0f}, {760.0f, 120.0f});
    Picture(*fieldRect, Color::white(), rounded);
    auto* field = fieldRect->gameObject().AddComponent<engine::InputField>();
    // Starts empty because the director fills it through the field. The text and the placeholder
    // share one inset, so typed text begins exactly where the hint stood.
    auto* fieldText = Words(*Fill("Text", *fieldRect, {30.0f, 10.0f}), "", 56, ink, engine::TextAnchor::MiddleLeft);
    auto* placeholder = Words(*Fill("Placeholder", *fieldRect, {30.0f, 10.0f}), "Your name", 56, {0.6f, 0.6f, 0.65f},
                              engine::TextAnchor::MiddleLeft);
    field->textComponent = fieldText;
    field->placeholder = placeholder;
    field->SetCharacterLimit(12);
    // Both values have to be set before the director's Start runs, since it reads them once. The
    // text has 3 characters, within the limit of 12, and the caret lands at index 3.
    director->focusField = field;
    director->focusText = "Ana";

    // Fills: a bar and a radial timer.
    RectTransform* bar = Rect("Bar", *panel, top, {0.0f, -700.0f}, {760.0f, 56.0f});
    Picture(*bar, {0.80f, 0.82f, 0.88f});
    auto* barFill = Picture(*Fill("Fill", *bar, {6.0f, 6.0f}), {1.0f, 0.62f, 0.15f});
    barFill->SetType(engine::Image::Type::Filled);
    barFill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    // The amount limits how much of the image is drawn, not the size of its rectangle, which stays
    // 748 by 44.
    barFill->SetFillAmount(0.7f);
    RectTransform* dial = Rect("Dial", *panel, top, {0.0f, -900.0f}, {260.0f, 260.0f});
    Picture(*dial, {0.80f, 0.82f, 0.88f}, circle);
    auto* dialFill = Picture(*Fill("Fill", *dial, {20.0f, 20.0f}), {0.30f, 0.55f, 0.95f}, circle);
    dialFill->SetType(engine::Image::Type::Filled);
    dialFill->SetFillMethod(engine::Image::FillMethod::Radial360);
    dialFill->SetFillOrigin(static_cast<int>(engine::Image::Origin360::Top));
    // The sweep begins at the top, and 0.65 of a full turn covers 234 degrees. The inset of 20
    // leaves the paler dial visible as a ring around it.
    dialFill->SetFillAmount(0.65f);

    // Buttons: enabled and disabled (the model tints the disabled one).
    const char* buttonNames[2] = {"Buy", "Sold out"};
    for (int i = 0; i < 2; ++i) {
        // Centres 400 apart and widths of 340 leave a gap of 60 between the buttons.
        RectTransform* rect = Rect("Button", *panel, {0.5f, 0.0f}, {i == 0 ? -200.0f : 200.0f, 170.0f}, {340.0f, 140.0f});
        auto* image = Picture(*rect, {0.20f, 0.75f, 0.35f}, rounded);
        auto* button = rect->gameObject().AddComponent<engine::Button>();
        button->targetGraphic = image;
        button->SetInteractable(i == 0);
        Words(*Fill("Label", *rect), buttonNames[i], 54, Color::white());
    }

    // The screen fade sits on the highest sorting order, above every other canvas.
    Transform& fade = OverlayCanvas("Fade", 1000)->transform();
    auto* veil = Picture(*Fill("Veil", fade), {0.0f, 0.0f, 0.0f, 0.25f});
    // The veil covers the whole screen, so it would swallow every press meant for the panel if it
    // took raycasts.
    veil->SetRaycastTarget(false);
}

}  // namespace demo
