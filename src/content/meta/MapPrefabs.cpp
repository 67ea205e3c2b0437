/*
 * Builds the house map as a prefab: registration stores the builder, the builder assembles the
 * canvas and wires its pieces into the MapHandler on the root, and FindMapParts later reads them
 * back through that handler. One table of station points places the houses, the pin's start and
 * the control points of its path, so the three stay aligned. The pin's follower tells the handler
 * about control points it reaches, and both buttons ask the handler to close the map.
 */
#include "content/meta/MapPrefabs.h"

#include <string>

#include "common/variables/IntVariable.h"
#include "content/ContentUi.h"
#include "meta/map/MapHandler.h"
#include "platform/core/Prefab.h"
#include "platform/data/Resources.h"
#include "platform/data/Sprite.h"
#include "platform/path/PathFollower.h"
#include "platform/path/SplinePath.h"

namespace {

namespace ui = content::ui;
using Ambergrid::Variables::IntVariable;

constexpr Color kSky{0.55f, 0.80f, 0.95f, 1.0f};
constexpr Color kGrass{0.45f, 0.72f, 0.40f, 1.0f};
constexpr Color kRoad{0.85f, 0.80f, 0.68f, 1.0f};
constexpr Color kTrail{1.0f, 0.62f, 0.20f, 1.0f};
constexpr Color kStationFrame{0.20f, 0.22f, 0.30f, 0.55f};
constexpr Color kStationDone{1.0f, 0.82f, 0.25f, 1.0f};
constexpr Color kPanel{0.16f, 0.18f, 0.26f, 0.96f};
constexpr Color kGreen{0.30f, 0.75f, 0.38f};

constexpr Vector2 kContentSize{1080.0f, 3700.0f};
constexpr Vector2 kStationSize{340.0f, 320.0f};
// Stations stand beside the road, alternating sides.
constexpr float kStationSide = 260.0f;
constexpr float kRoadWidth = 70.0f;
constexpr Vector2 kPinSize{150.0f, 150.0f};
// Couple sprites are numbered from 1 up to and including this count, so raising it needs a
// matching sprite resource.
constexpr int kCoupleCount = 6;

// A rect laid out from the map content's bottom centre, where the road starts.
engine::RectTransform* FromBottom(engine::RectTransform* rect, Vector2 pivot) {
    // Putting both anchors on one point keeps the rect at its own size instead of stretching it
    // with the parent. Callers set the anchored position afterwards, so that it is measured to the
    // new pivot.
    rect->SetAnchorMin(ui::kBottom);
    rect->SetAnchorMax(ui::kBottom);
    rect->SetPivot(pivot);
    return rect;
}

// The road, and over it the trail that fills up to the pin: both span the
// handler's trail range, so the fill reads as the share of the road behind it.
engine::Image* BuildRoad(Transform& content) {
    // The sign is flipped, so a positive kTrailStart begins the road below the content's bottom
    // edge and a negative one above it.
    const Vector2 at{0.0f, -MapHandler::kTrailStart};
    const Vector2 size{kRoadWidth, MapHandler::kTrailLength};
    engine::Image* road = ui::Panel("Road", content, ui::kBottom, at, size, kRoad, "square");
    FromBottom(&road->rectTransform(), {0.5f, 0.0f})->SetAnchoredPosition(at);
    road->SetRaycastTarget(false);
    engine::Image* trail = ui::Panel("Trail", content, ui::kBottom, at, size, kTrail, "square");
    FromBottom(&trail->rectTransform(), {0.5f, 0.0f})->SetAnchoredPosition(at);
    // A vertical fill from origin 0 grows upward from the bottom edge: an amount of 0.25 shows the
    // lowest quarter of the trail. It starts empty until the handler sets it.
    trail->SetType(engine::Image::Type::Filled);
    trail->SetFillMethod(engine::Image::FillMethod::Vertical);
    trail->SetFillOrigin(0);
    trail->SetFillAmount(0.0f);
    trail->SetRaycastTarget(false);
    return trail;
}

// One station: a dim frame, and over it the filled backdrop the handler fills
// once the house is done, holding the house picture (its first child) and title.
engine::Image* BuildStation(Transform& content, int i) {
    // Even indices go left and odd ones right. A station is 340 wide, so its inner edge lies 260 -
    // 170 = 90 from the road's centre, clear of the road's half width of 35 and the pin's 75.
    const float side = i % 2 == 0 ? -kStationSide : kStationSide;
    const Vector2 point = kMapStationPoints[static_cast<std::size_t>(i)];
    const Vector2 at{point.x + side, point.y};
    const std::string name = "Station" + std::to_string(i + 1);
    engine::Image* frame =
        ui::Panel(name + "Frame", content, ui::kBottom, at, kStationSize, kStationFrame);
    FromBottom(&frame->rectTransform(), ui::kCenter)->SetAnchoredPosition(at);
    frame->SetRaycastTarget(false);

    // Same place and size as the frame, which is what remains visible while this image's fill is
    // 0.
    engine::Image* station = ui::Panel(name, content, ui::kBottom, at, kStationSize, kStationDone);
    FromBottom(&station->rectTransform(), ui::kCenter)->SetAnchoredPosition(at);
    station->SetType(engine::Image::Type::Filled);
    station->SetFillMethod(engine::Image::FillMethod::Vertical);
    station->SetFillOrigin(0);
    station->SetFillAmount(0.0f);
    station->SetRaycastTarget(false);
    Transform& s = station->transform();
    // Must be created before the title to stay the station's first child.
    engine::Image* picture =
        ui::Panel("Picture", s, ui::kTop, {0.0f, -120.0f}, {240.0f, 200.0f}, Color::white());
    picture->SetRaycastTarget(false);
    ui::Label("Title", s, ui::kBottom, {0.0f, 50.0f}, {320.0f, 70.0f}, "", 44);
    return station;
}

// Builds one complete screen per call. The map goes under the canvas before anything else, so that
// it is the first child the handler toggles, and it is switched off only at the end, once
// everything is wired.
GameObject* BuildMapScreen() {
    engine::Canvas* canvas = ui::OverlayCanvas(kMapScreenPrefab, kMapSortingOrder);
    GameObject* root = &canvas->gameObject();
    auto* handler = root->AddComponent<MapHandler>();

    // The handler shows and hides its first child, the map itself.
    engine::RectTransform* map = ui::Stretch("Map", canvas->transform());
    map->gameObject().AddComponent<engine::Image>()->SetColor(kSky);

    engine::RectTransform* content =
        ui::Rect("Holder", *map, ui::kBottom, {0.0f, 0.0f}, kContentSize);
    // With the pivot on its bottom edge, the 3700 tall content starts with its lowest stations in
    // view and runs off the top of the screen.
    FromBottom(content, {0.5f, 0.0f})->SetAnchoredPosition({0.0f, 0.0f});
    handler->holder = content;
    engine::Image* ground =
        ui::Panel("Ground", *content, ui::kCenter, {0.0f, 0.0f}, kContentSize, kGrass, "square");
    ground->SetRaycastTarget(false);
    handler->path = BuildRoad(*content);

    // The road the pin follows: one control point per station, in the
    // content's space, so it scrolls with the map at any canvas scale.
    engine::RectTransform* route =
        ui::Rect("Route", *content, ui::kBottom, {0.0f, 0.0f}, {0.0f, 0.0f});
    // A rect without size at the content's bottom centre gives the path the same origin as the
    // pin, so a station point such as {0, 800} works unchanged both as control point and as
    // anchored position.
    FromBottom(route, ui::kCenter)->SetAnchoredPosition({0.0f, 0.0f});
    auto* road = route->gameObject().AddComponent<engine::SplinePath>();
    road->type = engine::PathType::Linear;
    // Control points, HouseBG entries and station points share one order: index i is the same
    // station in all three.
    for (const Vector2& point : kMapStationPoints) road->controlPoints.emplace_back(point, 0.0f);

    for (int i = 0; i < kMapStationCount; ++i)
        handler->HouseBG.emplace_back(BuildStation(*content, i));

    engine::Image* pin =
        ui::Panel("Pin", *content, ui::kBottom, kMapStationPoints[0], kPinSize, Color::white());
    FromBottom(&pin->rectTransform(), ui::kCenter)->SetAnchoredPosition(kMapStationPoints[0]);
    pin->SetRaycastTarget(false);
    handler->pinImage = pin;
    handler->rectTransform = &pin->rectTransform();
    auto* follower = pin->gameObject().AddComponent<engine::PathFollower>();
    follower->path = road;
    // At the reference size the 500 units from the first station to the second take about 1.1
    // seconds, and the longest gap, 1320 to 2150, about 1.8.
    follower->speed = kMapPinSpeed;
    // The pin walks one station per opening.
    follower->stopAtNextControlPoint = true;
    handler->splineController = follower;
    // Listeners hold this reference instead of the raw pointer and check it on each call, so an
    // event that arrives after the handler is gone does nothing.
    const Ref<MapHandler> self(handler);
    follower->onControlPointReached.AddListener([self](int point) {
        if (MapHandler* h = self.Get()) h->OnCPReached(point);
    });

    ui::Label("Title", *map, ui::kTop, {0.0f, -120.0f}, {800.0f, 120.0f}, "My Houses", 80);
    engine::Button* close = ui::LabelButton("CloseButton", *map, {1.0f, 1.0f}, {-110.0f, -120.0f},
                                            {140.0f, 140.0f}, "X", kPanel, 72);
    close->gameObject().SetActive(false);
    handler->closeButtonGO = &close->gameObject();
    engine::Button* done = ui::LabelButton("DoneButton", *map, ui::kBottom, {0.0f, 220.0f},
                                           {480.0f, 150.0f}, "Done", kGreen, 64);
    // Hidden in two ways: activating the button alone leaves it at the hidden scale, so showing it
    // also means scaling it up.
    done->transform().SetLocalScale(Vector3{MapHandler::kDoneButtonHiddenScale});
    done->gameObject().SetActive(false);
    handler->doneButtonGO = &done->gameObject();
    for (engine::Button* button : {close, done}) {
        button->onClick.AddListener([self] {
            if (MapHandler* h = self.Get()) h->CloseMap();
        });
    }

    handler->currentCP = engine::Resources::Load<IntVariable>("Variables/Map/CurrentCP");
    handler->activeCoupleIndex =
        engine::Resources::Load<IntVariable>("Variables/Shop/ActiveCoupleIndex");
    // Sprite names count from 1 but the list from 0, so entry 0 is Couple1. Results are pushed
    // unfiltered, which keeps the later indices in step.
    for (int i = 1; i <= kCoupleCount; ++i) {
        handler->coupleMapIcons.push_back(engine::Resources::Load<engine::Sprite>(
            "Shop/Couple/Sprites/Couple" + std::to_string(i)));
    }
    map->gameObject().SetActive(false);
    return root;
}

}  // namespace

void RegisterMapPrefabs() {
    // A second registration stops here and leaves the first builder in place.
    if (engine::Prefab::Find(kMapScreenPrefab) != nullptr) return;
    engine::Prefab::Register(std::string(kMapScreenPrefab), BuildMapScreen);
}

MapParts FindMapParts(GameObject& root) {
    MapParts parts;
    // The search includes inactive objects. The remaining parts come from the handler's own
    // references, so they are found while the map and its buttons are still hidden. Without a
    // handler all parts stay null, and without a pin the road does too.
    parts.handler = root.GetComponentInChildren<MapHandler>(true);
    if (parts.handler == nullptr) return parts;
    parts.pin = parts.handler->splineController.Get();
    parts.road = parts.pin != nullptr ? parts.pin->path.Get() : nullptr;
    if (GameObject* close = parts.handler->closeButtonGO.Get())
        parts.closeButton = close->GetComponent<engine::Button>();
    if (GameObject* done = parts.handler->doneButtonGO.Get())
        parts.doneButton = done->GetComponent<engine::Button>();
    return parts;
}
