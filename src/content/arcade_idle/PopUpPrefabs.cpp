/*
 * Builds the arcade idle overlay from code and later hands the pieces of an instance to the mode's
 * rig. RegisterPopUpPrefabs stores a builder that creates the canvas, hangs the bar, the tutorial
 * holder and the four panels directly under it, and gives the panels to the manager.
 * FindArcadeIdleCanvasParts goes the other way: it searches an instance by object name and returns
 * pointers to what it finds. The name constants are therefore the contract between the two halves.
 * No click handler is passed while building, so the buttons depend on being looked up and bound
 * afterwards.
 */
#include "content/arcade_idle/PopUpPrefabs.h"

#include <array>
#include <string>

#include "arcade_idle/popups/ArcadeIdleMoneyPopUp.h"
#include "arcade_idle/popups/ArcadeIdlePopUp.h"
#include "arcade_idle/popups/ArcadeIdlePopUpManager.h"
#include "arcade_idle/popups/ArcadeIdleProgressBar.h"
#include "arcade_idle/popups/ArcadeIdleTutorial.h"
#include "arcade_idle/popups/PopUpSlide.h"
#include "content/ContentUi.h"
#include "platform/core/Prefab.h"
#include "services/RewardedButton.h"

namespace {

namespace ui = content::ui;

constexpr Color kPanel{0.16f, 0.18f, 0.26f, 0.96f};
constexpr Color kGreen{0.30f, 0.75f, 0.38f};
constexpr Color kVideo{0.90f, 0.22f, 0.30f};
constexpr Color kGold{1.0f, 0.82f, 0.25f};
constexpr Color kGrey{0.45f, 0.47f, 0.55f};
constexpr Vector2 kPanelSize{860.0f, 980.0f};
// Panels start at the slide code's own hidden x, so building and sliding agree on where "off
// screen" is; y stays 80 units below the centre.
constexpr Vector2 kPanelAt{popup_slide::kHiddenX, -80.0f};

// Object names used both to build and to look up. A name changed on one side only still compiles,
// but the lookup then yields null.
constexpr const char* kBuyItem = "BuyItemPopUp";
constexpr const char* kUpgradeItem = "UpgradeItemPopUp";
constexpr const char* kUpgradeHouse = "UpgradeHousePopUp";
constexpr const char* kMoney = "MoneyPopUp";
constexpr const char* kRewardedButton = "RewardedButton";
constexpr const char* kCloseButton = "CloseButton";
constexpr const char* kNextButton = "NextButton";
constexpr const char* kComingSoon = "ComingSoon";
constexpr const char* kProgressBar = "ProgressBar";
constexpr const char* kTutorial = "Tutorial";
constexpr const char* kHand = "Hand";
// Sizes the point table and bounds both loops over "Point0" to "Point3". Raising it without adding
// coordinates would leave value-initialised points at the end of the loop.
constexpr int kWayPoints = 4;

// Returns the rect, not the image, because callers store it as the component's popUp and also use
// it as the parent of the panel's contents.
engine::RectTransform* SlidingPanel(Transform& canvas, const char* name, std::string_view title) {
    engine::Image* panel = ui::Panel(name, canvas, ui::kCenter, kPanelAt, kPanelSize, kPanel);
    ui::Label("Title", panel->transform(), ui::kTop, {0.0f, -100.0f}, {760.0f, 120.0f}, title, 72);
    return &panel->rectTransform();
}

// The panel's video button; the rig wires its success. Its placement names
// differ from the mode's own success events, which the mode sends itself.
engine::Text* AddRewardedButton(engine::RectTransform& panel, std::string_view caption, const char* placement) {
    engine::Button* button = ui::LabelButton(kRewardedButton, panel, ui::kBottom, {0.0f, 230.0f}, {600.0f, 170.0f},
                                             caption, kGreen);
    engine::Image* video = ui::Panel("VideoIcon", button->transform(), {0.0f, 0.5f}, {70.0f, 0.0f}, {100.0f, 80.0f}, kVideo);
    // Keeps the icon out of pointer hit tests, so a touch on it is resolved against the button it
    // lies on.
    video->SetRaycastTarget(false);
    auto* rewarded = button->gameObject().AddComponent<RewardedButton>();
    rewarded->button = button;
    rewarded->imgVideo = video;
    rewarded->id = placement;
    rewarded->lvlOffset = -1;
    // LabelButton returns the button rather than its label, so the caption is fetched by type. The
    // icon added above is an image and does not compete with it.
    return button->GetComponentInChildren<engine::Text>();
}

// Sits 150 units lower than the video button (80 against 230). The name repeats in several panels,
// so it can only be found starting from the right panel.
void AddCloseButton(engine::RectTransform& panel) {
    ui::LabelButton(kCloseButton, panel, ui::kBottom, {0.0f, 80.0f}, {360.0f, 100.0f}, "No, thanks", kGrey, 44);
}

// Shared by the buy and upgrade panels, which differ only in name, title, caption and placement.
// The item image gets no sprite here; the component receives the image and the caption text, so
// both can be changed per item.
ArcadeIdlePopUp* ItemPopUp(Transform& canvas, const char* name, std::string_view title, std::string_view caption,
                           const char* placement) {
    engine::RectTransform* panel = SlidingPanel(canvas, name, title);
    auto* popUp = panel->gameObject().AddComponent<ArcadeIdlePopUp>();
    popUp->popUp = panel;
    popUp->itemImage = ui::Panel("ItemImage", *panel, ui::kCenter, {0.0f, 80.0f}, {420.0f, 420.0f}, Color::white());
    popUp->itemImage->SetRaycastTarget(false);
    popUp->buttonText = AddRewardedButton(*panel, caption, placement);
    AddCloseButton(*panel);
    return popUp;
}

// Uses the same component as the item panels, but its button is a plain one without a
// RewardedButton, and there is no close button. The lookup accordingly asks this panel only for
// the next button and the "Coming soon" text.
ArcadeIdlePopUp* NextHousePopUp(Transform& canvas) {
    engine::RectTransform* panel = SlidingPanel(canvas, kUpgradeHouse, "House complete!");
    auto* popUp = panel->gameObject().AddComponent<ArcadeIdlePopUp>();
    popUp->popUp = panel;
    popUp->itemImage = ui::Panel("ItemImage", *panel, ui::kCenter, {0.0f, 80.0f}, {420.0f, 420.0f}, Color::white());
    popUp->itemImage->SetRaycastTarget(false);
    engine::Button* next = ui::LabelButton(kNextButton, *panel, ui::kBottom, {0.0f, 160.0f}, {600.0f, 170.0f},
                                           "Next House", kGreen);
    popUp->buttonText = next->GetComponentInChildren<engine::Text>();
    engine::Text* soon = ui::Label(kComingSoon, *panel, ui::kCenter, {0.0f, -220.0f}, {760.0f, 100.0f}, "Coming soon",
                                   60, kGold);
    // Starts switched off; the lookup passes this object on as comingSoonText for the mode to
    // show.
    soon->gameObject().SetActive(false);
    return popUp;
}

ArcadeIdleMoneyPopUp* MoneyPopUp(Transform& canvas) {
    engine::RectTransform* panel = SlidingPanel(canvas, kMoney, "Free money!");
    auto* popUp = panel->gameObject().AddComponent<ArcadeIdleMoneyPopUp>();
    popUp->popUp = panel;
    ui::Panel("MoneyIcon", *panel, ui::kCenter, {0.0f, 140.0f}, {300.0f, 200.0f}, kGreen)->SetRaycastTarget(false);
    popUp->moneyAmountText = ui::Label("Amount", *panel, ui::kCenter, {0.0f, -60.0f}, {700.0f, 140.0f}, "0", 110, kGold);
    // The returned caption text is dropped because "Collect" stays as it is; the changing figure
    // has its own label in moneyAmountText.
    AddRewardedButton(*panel, "Collect", "ai_money");
    AddCloseButton(*panel);
    return popUp;
}

ArcadeIdleProgressBar* ProgressBar(Transform& canvas) {
    // The offset of 200 above the top edge is larger than the bar's height of 170, so no strip of
    // it shows while hidden.
    engine::Image* back = ui::Panel(kProgressBar, canvas, ui::kTop, {0.0f, kProgressBarHiddenY}, {820.0f, 170.0f}, kPanel);
    auto* bar = back->gameObject().AddComponent<ArcadeIdleProgressBar>();
    Transform& t = back->transform();
    bar->houseTitleText = ui::Label("HouseTitle", t, ui::kTop, {0.0f, -40.0f}, {760.0f, 60.0f}, "", 48);
    ui::Panel("Track", t, ui::kBottom, {0.0f, 55.0f}, {760.0f, 60.0f}, {0.08f, 0.08f, 0.12f});
    // Has exactly the track's rectangle and is created after it, so the track shows wherever the
    // fill is cut away. Keep position and size of the two equal.
    engine::Image* fill = ui::Panel("Fill", t, ui::kBottom, {0.0f, 55.0f}, {760.0f, 60.0f}, kGreen);
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    // Progress is shown by the fill amount, from 0 to 1, while the rectangle keeps its width: 0.5
    // would show 380 of the 760 units.
    fill->SetFillAmount(0.0f);
    bar->fillImage = fill;
    bar->currentAmountText = ui::Label("Current", t, {0.0f, 0.0f}, {150.0f, 55.0f}, {240.0f, 60.0f}, "0", 40);
    bar->targetAmountText = ui::Label("Target", t, {1.0f, 0.0f}, {-150.0f, 55.0f}, {240.0f, 60.0f}, "0", 40);
    return bar;
}

// The hand waves over a loop of points in the lower half of the screen.
void Tutorial(Transform& canvas) {
    engine::RectTransform* holder = ui::Rect(kTutorial, canvas, ui::kCenter, {0.0f, -300.0f}, {800.0f, 600.0f});
    constexpr std::array<Vector2, kWayPoints> kPoints{{{-200.0f, 0.0f}, {0.0f, 150.0f}, {200.0f, 0.0f}, {0.0f, -150.0f}}};
    auto* tutorial = holder->gameObject().AddComponent<ArcadeIdleTutorial>();
    for (int i = 0; i < kWayPoints; ++i) {
        // The order of creation is the order of the path: left, top, right, bottom, which is
        // clockwise. The lookup rebuilds the same numbered names, starting at 0.
        engine::RectTransform* point = ui::Rect("Point" + std::to_string(i), *holder, ui::kCenter,
                                                kPoints[static_cast<std::size_t>(i)], {10.0f, 10.0f});
        tutorial->infinitePos.emplace_back(point);
    }
    // Placed on the first way point, so the hand begins where the loop begins.
    engine::Image* hand = ui::Panel(kHand, *holder, ui::kCenter, kPoints[0], {160.0f, 160.0f}, Color::white(), "circle");
    hand->SetRaycastTarget(false);
    // Fades in when the tutorial first shows.
    hand->SetColor(Color::white().WithAlpha(0.0f));
    tutorial->tutorialHand = hand;
    // The holder is switched off as a whole, which hides points and hand together; the lookup
    // returns this same object as the tutorial to activate.
    holder->gameObject().SetActive(false);
}

}  // namespace

void RegisterPopUpPrefabs() {
    if (engine::Prefab::Find(kArcadeIdleCanvasPrefab) != nullptr) return;
    // The builder captures nothing, so each canvas it makes depends only on the constants above
    // and shares no state with another.
    engine::Prefab::Register(std::string(kArcadeIdleCanvasPrefab), [] {
        engine::Canvas* canvas = ui::OverlayCanvas("ArcadeIdleCanvas", kArcadeIdleSortingOrder);
        Transform& c = canvas->transform();
        // The bar's pointer is not kept: unlike the panels it has no field in the manager, and the
        // rig gets it through the lookup.
        ProgressBar(c);
        Tutorial(c);
        auto* manager = canvas->gameObject().AddComponent<ArcadeIdlePopUpManager>();
        manager->buyItemPopUp = ItemPopUp(c, kBuyItem, "Get it free!", "Get", "ai_item");
        manager->upgradeItemPopUp = ItemPopUp(c, kUpgradeItem, "Upgrade!", "Upgrade", "ai_upgrade");
        manager->upgradeHousePopUp = NextHousePopUp(c);
        manager->moneyPopUp = MoneyPopUp(c);
        return &canvas->gameObject();
    });
}

namespace {

// Accepts a null parent and returns null when the parent, the child or the component is missing.
// Lookups can thus be chained without checks: with no house panel, asking for its next button
// simply gives null.
template <class T>
T* Under(Transform* parent, const char* name) {
    Transform* child = parent != nullptr ? parent->Find(name) : nullptr;
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}

}  // namespace

// Fills a struct of plain pointers into the given instance; it owns none of them, and a part that
// is not found stays null, so callers must allow for that.
ArcadeIdleCanvasParts FindArcadeIdleCanvasParts(GameObject& canvasRoot) {
    ArcadeIdleCanvasParts parts;
    Transform& root = canvasRoot.transform();
    parts.popUpManager = canvasRoot.GetComponent<ArcadeIdlePopUpManager>();
    parts.progressBar = Under<ArcadeIdleProgressBar>(&root, kProgressBar);
    Transform* buy = root.Find(kBuyItem);
    Transform* upgrade = root.Find(kUpgradeItem);
    Transform* money = root.Find(kMoney);
    Transform* house = root.Find(kUpgradeHouse);
    // The search starts at each panel, not at the root, because the rewarded and close buttons
    // carry the same names in several panels.
    parts.buyItemRewarded = Under<RewardedButton>(buy, kRewardedButton);
    parts.buyItemClose = Under<engine::Button>(buy, kCloseButton);
    parts.upgradeItemRewarded = Under<RewardedButton>(upgrade, kRewardedButton);
    parts.upgradeItemClose = Under<engine::Button>(upgrade, kCloseButton);
    parts.moneyRewarded = Under<RewardedButton>(money, kRewardedButton);
    parts.moneyClose = Under<engine::Button>(money, kCloseButton);
    parts.nextHouse = Under<engine::Button>(house, kNextButton);
    // Wants the game object itself rather than a component, so it cannot go through Under and
    // checks the panel for null on its own.
    if (Transform* soon = house != nullptr ? house->Find(kComingSoon) : nullptr) parts.comingSoonText = &soon->gameObject();
    if (Transform* tutorial = root.Find(kTutorial)) {
        parts.tutorial = &tutorial->gameObject();
        parts.handImage = Under<engine::RectTransform>(tutorial, kHand);
        for (int i = 0; i < kWayPoints; ++i) {
            // A missing point is skipped without leaving a gap, so an index need not match the
            // number in the name: without "Point1", "Point2" would land at index 1. The temporary
            // string lives until the call has finished.
            if (auto* point = Under<engine::RectTransform>(tutorial, ("Point" + std::to_string(i)).c_str())) {
                parts.positions.push_back(point);
            }
        }
    }
    return parts;
}
