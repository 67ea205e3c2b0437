/*
 * Draws a map of one level as a PNG: the track seen from above, cut into columns that stand side
 * by side. LevelPreviewCommand builds the level in a short-lived engine, and AddObject, AddGates
 * and AddMinigame boil its objects down to a Plan of coloured, labelled rectangles in track
 * metres. Once the engine is gone, Draw paints from the Plan alone, layer over layer, so the order
 * of its calls decides what stays visible. Areas reach pixels through Columns::ForEachPiece, which
 * splits them at column borders, and single points through ToPixel.
 */
#include "app/pictures/LevelPreview.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/ExitCode.h"
#include "common/CommonLibrary.h"
#include "content/GameContent.h"
#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelLayout.h"
#include "content/levels/LevelPrefabs.h"
#include "content/run/TrackPrefabNames.h"
#include "minigame/MinigameGenerator.h"
#include "minigame/MinigameSettings.h"
#include "pictures/Chart.h"
#include "pictures/Font.h"
#include "pictures/Image.h"
#include "platform/Prelude.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/AssetPath.h"
#include "platform/data/Resources.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "run/gates/DoorChanger.h"
#include "run/gates/DoorScript.h"
#include "run/level/LevelItems.h"

#ifndef BILLFOLD_SHARE_DIR
// Used unless the build defines its own folder; AssetRoot adds "/assets" to it, so it must be a
// string literal.
#define BILLFOLD_SHARE_DIR "/usr/local/share/billfold"
#endif

namespace {

using namespace level_preview;
using pictures::Align;
using pictures::Font;
using pictures::Image;
using pictures::Rgba;

constexpr Rgba kPaper{246, 244, 238, 255};
constexpr Rgba kInk{30, 30, 36, 255};
constexpr Rgba kMuted{110, 112, 120, 255};
constexpr Rgba kRoad{78, 80, 90, 255};
constexpr Rgba kKerb{235, 235, 242, 255};
constexpr Rgba kLaneLine{120, 122, 132, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
// The gates' glass in the game: gains green, losses red, gold, shield and lottery yellow.
constexpr Rgba kGain{64, 190, 90, 255};
constexpr Rgba kLoss{220, 60, 60, 255};
constexpr Rgba kSpecial{230, 180, 30, 255};
constexpr Rgba kGamble{240, 115, 40, 255};
constexpr Rgba kHazard{150, 40, 120, 255};
constexpr Rgba kBankColor{30, 140, 110, 255};
constexpr Rgba kShieldColor{60, 130, 230, 255};
constexpr Rgba kJumpColor{120, 90, 200, 255};
constexpr Rgba kMinigameA{242, 193, 78, 255};
constexpr Rgba kMinigameB{247, 129, 84, 255};
constexpr Rgba kWall{60, 60, 70, 255};

constexpr float kGateDepth = 1.8f;  // metres along the track a gate is drawn, so its label fits

// One thing to draw on the track, in track metres.
struct Mark {
    // x runs across the track with 0 in the middle, z along it from the start. z0 must be below
    // z1, or ForEachPiece draws nothing.
    float x0 = 0.0f, x1 = 0.0f, z0 = 0.0f, z1 = 0.0f;
    Rgba fill;
    Rgba second;  // the right half's colour, for a gate of two doors
    bool split = false;
    bool outline = false;
    std::string label;
    // Read for bold labels only; the others are written in white on a tag.
    Rgba labelColor = kWhite;
    // Bold labels use the gate font straight on the fill, others the small font on a tag of the
    // fill colour.
    bool bold = true;
    // Must not be null, since DrawMark looks at its first character; the empty string means no
    // badge.
    const char* badge = "";  // a "?" or "$" beside a special gate
};

// What the preview shows of one level.
struct Plan {
    int number = 0;
    // Also the z of the finish line, and the point from which the minigame course is measured.
    float length = 0.0f;
    std::string scenery;
    std::vector<Mark> marks;
    // Kept apart from marks because the finish line is painted between the two lists.
    std::vector<Mark> minigame;
    float minigameEnd = 0.0f;  // track metre where the minigame course ends; 0 without one
    struct Slide {
        // DrawLinks unpacks these by position, so their order matters.
        float z, fromX, toX;
    };
    std::vector<Slide> arrows;  // a moving gate's slide, across the track at its z
    std::vector<std::pair<Vector3, Vector3>> links;  // a gate changer to its gate
};

// The special kinds are tested before the door type, so a gold gate is yellow whatever its type. A
// plain gate that neither adds nor multiplies counts as a loss.
Rgba GateColor(const DoorScript& door) {
    if (door.goldDoor || door.shieldDoor || door.lotteryDoor) return kSpecial;
    if (door.gambleDoor) return kGamble;
    return door.doorType == DoorType::Add || door.doorType == DoorType::Multiply ? kGain : kLoss;
}

std::string GateLabel(const DoorScript& door) {
    // Gold and shield gates never set their value: they show their caption.
    if (door.goldDoor || door.shieldDoor) {
        const engine::Text* text = door.valueText.Get();
        return text != nullptr ? text->text() : std::string{};
    }
    return DoorScript::ValueLabel(door.doorType, door.value, door.lotteryDoor);
}

// Where an object can be met or is drawn, in world space: its colliders, else its meshes.
bool Footprint(const GameObject& go, Bounds& out) {
    bool found = false;
    const auto take = [&](const Bounds& b) {
        // The first box replaces whatever the caller left in out; later ones only widen it.
        if (!found) out = b;
        else out.Encapsulate(b);
        found = true;
    };
    for (const auto* collider : go.GetComponentsInChildren<engine::Collider>(true)) take(collider->bounds());
    // One collider is enough to leave the meshes out, so scenery that reaches beyond the part one
    // can touch does not swell the mark.
    if (found) return true;
    // Renderers without a mesh are passed over. If nothing is found, out is left untouched and the
    // caller must supply a box of its own.
    for (const auto* renderer : go.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        if (renderer->mesh != nullptr) take(renderer->bounds());
    }
    return found;
}

// Turns a world box into a mark cut to the road's width. An object wholly beside the road shrinks
// to zero width at the edge, where ForEachPiece still gives it one pixel.
Mark Area(const Bounds& b, Rgba fill, std::string label) {
    const float half = 0.5f * content::levels::kTrackWidth;
    Mark m;
    m.x0 = std::clamp(b.min().x, -half, half);
    m.x1 = std::clamp(b.max().x, -half, half);
    // Thin things still get a line one can see.
    const float middle = b.center.z;
    // Reaches at least half a metre either side of the centre: a box from 10.0 to 10.2 is drawn
    // from 9.6 to 10.6.
    m.z0 = std::min(b.min().z, middle - 0.5f);
    m.z1 = std::max(b.max().z, middle + 0.5f);
    m.fill = fill;
    m.label = std::move(label);
    m.bold = false;
    return m;
}

// The short name a hazard goes by on the picture.
const char* HazardName(std::string_view prefab) {
    using namespace content::run;
    if (prefab == kBarrier) return "barrier";
    if (prefab == kSawWheel) return "saw";
    if (prefab == kVacuum) return "vacuum";
    if (prefab == kAirFan) return "fan";
    if (prefab == kStumbleBlock) return "block";
    if (prefab == kAxe) return "axe";
    if (prefab == kSpinningPart) return "spinner";
    // Null tells AddObject that the prefab is no hazard, and it goes on to the other kinds.
    return nullptr;
}

// Draws a gate from its first door, which gives the place, colour, label and badge. The mark has a
// fixed size of 3 m by kGateDepth, not the gate's own bounds, so that the label has room.
void AddGates(const GameObject& object, Plan& plan) {
    std::vector<const DoorScript*> doors;
    for (const DoorScript* door : object.GetComponentsInChildren<DoorScript>(true)) doors.push_back(door);
    if (doors.empty()) return;
    const Vector3 at = doors.front()->transform().position();
    Mark m;
    m.x0 = at.x - 1.5f;
    m.x1 = at.x + 1.5f;
    m.z0 = at.z - 0.5f * kGateDepth;
    m.z1 = at.z + 0.5f * kGateDepth;
    m.fill = GateColor(*doors.front());
    m.label = GateLabel(*doors.front());
    const DoorScript& first = *doors.front();
    if (first.gambleDoor || first.lotteryDoor) m.badge = "?";
    if (first.goldDoor) m.badge = "$";
    // Two doors on one holder take turns: both values, each half in its colour.
    if (doors.size() > 1 && doors[1]->transform().position() == at) {
        m.split = true;
        m.second = GateColor(*doors[1]);
        m.label = fmt::format("{}/{}", m.label, GateLabel(*doors[1]));
    }
    // The slide is 5 m towards the other side: a gate at 2.5 goes to -2.5 and one at -2.5 goes to
    // 2.5. One exactly in the middle goes right.
    if (first.movingDoor) plan.arrows.push_back({at.z, at.x, at.x > 0.0f ? at.x - 5.0f : at.x + 5.0f});
    plan.marks.push_back(std::move(m));
    // A changer becomes a 1.4 m outlined square of its own, and a link remembers which gate it
    // belongs to.
    for (const DoorChanger* changer : object.GetComponentsInChildren<DoorChanger>(true)) {
        const Vector3 c = changer->transform().position();
        Mark dot;
        dot.x0 = c.x - 0.7f;
        dot.x1 = c.x + 0.7f;
        dot.z0 = c.z - 0.7f;
        dot.z1 = c.z + 0.7f;
        dot.fill = kGain;
        dot.label = "swap";
        dot.bold = false;
        dot.outline = true;
        // Changer first, gate second, as DrawLinks unpacks them.
        plan.links.emplace_back(c, at);
        plan.marks.push_back(std::move(dot));
    }
}

void AddObject(const GameObject& object, std::string_view prefab, Plan& plan) {
    using namespace content::run;
    // Gates are known by their component and not by prefab name, so this test comes before the
    // names below.
    if (object.GetComponentInChildren<DoorScript>(true) != nullptr) return AddGates(object, plan);
    Bounds b;
    // Something with neither collider nor mesh still shows up, as a one-metre box around its
    // position.
    if (!Footprint(object, b)) b = Bounds::FromCenterSize(object.transform().position(), Vector3(1.0f));
    if (const char* hazard = HazardName(prefab)) {
        // The partly clear fill lets the road show through; the name's tag is made opaque again in
        // DrawMark.
        Mark m = Area(b, kHazard.WithAlpha(200), hazard);
        plan.marks.push_back(std::move(m));
    } else if (prefab == kBank) {
        plan.marks.push_back(Area(b, kBankColor, "bank"));
    } else if (prefab == kShieldPickUp) {
        plan.marks.push_back(Area(b, kShieldColor, "shield"));
    } else if (prefab == kJumpPad) {
        plan.marks.push_back(Area(b, kJumpColor, "jump"));
    } else if (prefab == kTutorialTrigger) {
        Mark m = Area(b, kMuted, "tutorial");
        m.x0 = -0.5f * content::levels::kTrackWidth;
        m.x1 = -m.x0;
        m.z0 = object.transform().position().z - 0.15f;
        m.z1 = object.transform().position().z + 0.15f;
        plan.marks.push_back(std::move(m));
    } else {
        // A prefab with no case above is drawn in grey under its own name, so a new kind of object
        // appears on the map without a change here.
        plan.marks.push_back(Area(b, kMuted, std::string(prefab)));
    }
}

// Lays the multiplier areas end to end from 1 m past the finish, with a wall at the far end of
// those that may have one. For a 100 m level with 10 m areas, area 0 covers 101 to 111 and its
// wall is drawn from 110.75 to 111.25.
void AddMinigame(const MinigameSettings& settings, Plan& plan) {
    const float start = plan.length;
    const auto walls = MinigameGenerator::WallPlan(settings.platformAreaCount, settings.firstObstacleArea,
                                                   settings.constantAreaObstacleCount,
                                                   settings.constantAreaObstacleDistance);
    for (std::size_t i = 0; i < walls.size(); ++i) {
        const float z0 = start + 1.0f + static_cast<float>(i) * settings.platformAreaLength;
        Mark area;
        // 3.5 m to each side, the same width as the walls below and the strip DrawTrack lays under
        // the course.
        area.x0 = -2.5f - 1.0f;
        area.x1 = 2.5f + 1.0f;
        area.z0 = z0;
        area.z1 = z0 + settings.platformAreaLength;
        area.fill = i % 2 == 0 ? kMinigameA : kMinigameB;
        area.label = fmt::format("x{}", MinigameGenerator::MultiplierText(static_cast<int>(i)));
        area.labelColor = kInk;
        plan.minigame.push_back(std::move(area));
        if (walls[i] == MinigameGenerator::WallSlot::None) continue;
        // The sides and heights are drawn at play; the plan knows only where walls may stand.
        Mark wall;
        wall.x0 = -3.5f;
        wall.x1 = 3.5f;
        const float z = start + 1.0f + settings.platformAreaLength * static_cast<float>(i + 1);
        wall.z0 = z - 0.25f;
        wall.z1 = z + 0.25f;
        // Walls that are not Regular are faint; the key in DrawHeader calls them "wall by chance"
        // and repeats the alpha of 110, so change both together.
        wall.fill = walls[i] == MinigameGenerator::WallSlot::Regular ? kWall : kWall.WithAlpha(110);
        plan.minigame.push_back(std::move(wall));
    }
    // Always above 0 for a level that passed the length check, which is why 0 can stand for "no
    // minigame".
    plan.minigameEnd = start + 1.0f + static_cast<float>(walls.size()) * settings.platformAreaLength;
}

// The span of metres each column shows, and the pixel rectangle of a track span clipped to each column.
struct Columns {
    int count = 1;

    // Calls draw with x, y, width, height and column index for each column the z span touches. If
    // columns were 100 m long and began 10 m before the start, a mark from 85 to 95 would come out
    // as 85 to 90 at the top of column 0 and 90 to 95 at the foot of column 1. Only z is clipped;
    // x is taken as given.
    template <class F>
    void ForEachPiece(float x0, float x1, float z0, float z1, F&& draw) const {
        for (int c = 0; c < count; ++c) {
            const float from = -kBehindStart + static_cast<float>(c) * kColumnMetres;
            const float to = from + kColumnMetres;
            const float a = std::max(z0, from), b = std::min(z1, to);
            // Skips columns the span does not reach, and spans that are empty or reversed.
            if (a >= b) continue;
            const int left = kMargin + c * kColumnPitch + kScaleGutter;
            const int px0 = left + static_cast<int>(std::lround(kTrackPixels / 2.0f + x0 * kPixelsPerMetre));
            const int px1 = left + static_cast<int>(std::lround(kTrackPixels / 2.0f + x1 * kPixelsPerMetre));
            // Pixels count downwards while the track runs upwards, so the near end a gives the
            // lower edge and the far end b the upper one.
            const int py1 = kHeader + kColumnPixels - static_cast<int>(std::lround((a - from) * kPixelsPerMetre));
            const int py0 = kHeader + kColumnPixels - static_cast<int>(std::lround((b - from) * kPixelsPerMetre));
            // At least one pixel each way, so that rounding cannot make a thin mark vanish.
            draw(px0, py0, std::max(px1 - px0, 1), std::max(py1 - py0, 1), c);
        }
    }
};

// Any of these may be null when no font could be opened, so check before using one directly.
struct Fonts {
    std::unique_ptr<Font> title, text, gate, small;
};

void DrawMark(Image& image, const Columns& columns, const Mark& m, const Fonts& fonts) {
    columns.ForEachPiece(m.x0, m.x1, m.z0, m.z1, [&](int x, int y, int w, int h, int) {
        if (m.split) {
            image.FillRect(x, y, w / 2, h, m.fill);
            // The right half takes the odd pixel: a width of 7 is split into 3 and 4.
            image.FillRect(x + w / 2, y, w - w / 2, h, m.second);
        } else {
            image.FillRect(x, y, w, h, m.fill);
        }
        if (m.outline) image.StrokeRect(x, y, w, h, kInk);
    });
    if (m.label.empty()) return;
    // The label once, where the mark's middle falls.
    const float zMid = 0.5f * (m.z0 + m.z1);
    const float xMid = 0.5f * (m.x0 + m.x1);
    const Font* font = m.bold ? fonts.gate.get() : fonts.small.get();
    if (font == nullptr) return;
    const Pixel p = ToPixel(xMid, zMid);
    // The mark's full width in pixels, needed to put the badge at its right edge.
    const int lane = static_cast<int>((m.x1 - m.x0) * kPixelsPerMetre);
    const int top = p.y - font->LineHeight() / 2;
    if (!m.bold) {
        // Names sit on a tag of the mark's colour, readable over the road and where the mark is thin.
        const int width = font->Width(m.label);
        // The tag is opaque even where the fill is not, and 3 pixels wider than the text on each
        // side.
        image.FillRect(p.x - width / 2 - 3, top, width + 6, font->LineHeight(), m.fill.WithAlpha(255));
        pictures::Write(image, font, p.x, top, m.label, kWhite, Align::Center);
    } else {
        pictures::Write(image, font, p.x, top, m.label, m.labelColor, Align::Center);
    }
    if (m.badge[0] != '\0' && fonts.small != nullptr) {
        // The badge sits at the upper right corner; its height comes from kGateDepth, so it fits
        // marks of a gate's depth only.
        const int bx = p.x + lane / 2 - 2, by = p.y - static_cast<int>(kGateDepth * kPixelsPerMetre / 2) - 2;
        image.FillCircle(static_cast<float>(bx), static_cast<float>(by), 7.0f, kInk);
        pictures::Write(image, fonts.small.get(), bx, by - fonts.small->LineHeight() / 2, m.badge, kWhite, Align::Center);
    }
}

void DrawTrack(Image& image, const Columns& columns, const Plan& plan, const Fonts& fonts) {
    const float half = 0.5f * content::levels::kTrackWidth;
    // Half a metre past the finish, just enough to carry the far row of the chequered line.
    const float end = plan.length + 0.5f;
    // The kerb is painted first and wider; the road then covers all but 0.6 m on each side.
    columns.ForEachPiece(-half - 0.6f, half + 0.6f, -kBehindStart, end, [&](int x, int y, int w, int h, int) {
        image.FillRect(x, y, w, h, kKerb);
    });
    columns.ForEachPiece(-half, half, -kBehindStart, end, [&](int x, int y, int w, int h, int) {
        image.FillRect(x, y, w, h, kRoad);
    });
    // The two hands' sides: left of the middle the left character's hand, right of it the right one's.
    columns.ForEachPiece(-0.05f, 0.05f, -kBehindStart, end, [&](int x, int y, int w, int h, int) {
        // Dashes of 6 pixels with gaps of 6. The last is cut at the end of the piece: a height of
        // 15 gives dashes of 6 and 3.
        for (int dy = 0; dy < h; dy += 12) image.FillRect(x, y + dy, w, std::min(6, h - dy), kLaneLine);
    });
    if (plan.minigameEnd > 0.0f) {
        columns.ForEachPiece(-3.5f, 3.5f, plan.length, plan.minigameEnd, [&](int x, int y, int w, int h, int) {
            image.FillRect(x, y, w, h, kRoad.WithAlpha(150));
        });
    }
    // Metres along the track, beside each column.
    for (int c = 0; c < columns.count; ++c) {
        const float from = -kBehindStart + static_cast<float>(c) * kColumnMetres;
        const int left = kMargin + c * kColumnPitch + kScaleGutter;
        // Starts at the first multiple of ten inside the column: from -7 that is 0, from 93 it is
        // 100.
        for (int metre = static_cast<int>(std::ceil(from / 10.0f)) * 10; metre <= from + kColumnMetres; metre += 10) {
            const int y = kHeader + kColumnPixels - static_cast<int>(std::lround((static_cast<float>(metre) - from) * kPixelsPerMetre));
            const bool major = metre % 50 == 0;
            image.FillRect(left - (major ? 14 : 8), y, major ? 12 : 6, 1, kInk);
            // Multiples of 20 and of 50 get a number, so 0, 20, 40, 50, 60, 80 and 100 are written
            // while 10, 30, 70 and 90 are bare ticks.
            if (metre % 20 == 0 || major) {
                const Font* font = fonts.small.get();
                pictures::Write(image, font, left - 16, y - (font != nullptr ? font->LineHeight() / 2 : 0),
                                fmt::format("{} m", metre), kMuted, Align::Right);
            }
        }
    }
}

void DrawFinish(Image& image, const Columns& columns, const Plan& plan, const Fonts& fonts) {
    const float half = 0.5f * content::levels::kTrackWidth;
    // Chequered, two rows of squares half a metre each.
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; static_cast<float>(i) * 0.5f < 2.0f * half; ++i) {
            const float x0 = -half + static_cast<float>(i) * 0.5f;
            // The rows meet at the finish itself: at 100 m they cover 99.5 to 100 and 100 to
            // 100.5.
            const float z0 = plan.length - 0.5f + static_cast<float>(row) * 0.5f;
            // Adding the row shifts the second row by one square, which makes the chequers.
            const Rgba color = (i + row) % 2 == 0 ? kInk : kWhite;
            columns.ForEachPiece(x0, x0 + 0.5f, z0, z0 + 0.5f, [&](int x, int y, int w, int h, int) { image.FillRect(x, y, w, h, color); });
        }
    }
    const Pixel p = ToPixel(half, plan.length);
    pictures::Write(image, fonts.small.get(), p.x + 6, p.y - 8, "finish", kInk);
}

void DrawLinks(Image& image, const Plan& plan) {
    for (const auto& [from, to] : plan.links) {
        const Pixel a = ToPixel(from.x, from.z), b = ToPixel(to.x, to.z);
        // Only when both ends fall in one column: across columns a line would mislead.
        if (std::abs(a.x - b.x) < kColumnPitch / 2) {
            image.Line(static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(b.x), static_cast<float>(b.y),
                       kGain.WithAlpha(170), 2.0f);
        }
    }
    for (const auto& [z, fromX, toX] : plan.arrows) {
        // The arrow is moved kGateDepth further along the track, clear of the gate's mark, which
        // ends half that depth past z.
        const Pixel a = ToPixel(fromX, z + kGateDepth), b = ToPixel(toX, z + kGateDepth);
        image.Line(static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(b.x), static_cast<float>(b.y), kWhite, 2.0f);
        // Points back from the tip, so the two strokes of the head trail behind it: a slide to the
        // right draws them 6 pixels to the left, 4 up and 4 down.
        const float dir = b.x > a.x ? -1.0f : 1.0f;
        for (float side : {-1.0f, 1.0f}) {
            image.Line(static_cast<float>(b.x), static_cast<float>(b.y), b.x + dir * 6.0f, b.y + side * 4.0f, kWhite, 2.0f);
        }
    }
}

void DrawHeader(Image& image, const Plan& plan, const Fonts& fonts) {
    std::string title = fmt::format("Level {} \u2014 {:.0f} m", plan.number, plan.length);
    pictures::Write(image, fonts.title.get(), kMargin, 14, title, kInk);
    std::string subtitle = fmt::format("{}.json", content::levels::LevelFilePath(plan.number));
    if (!plan.scenery.empty()) subtitle += " \u00b7 scenery " + plan.scenery;
    subtitle += plan.minigameEnd > 0.0f ? " \u00b7 ends with the minigame" : "";
    subtitle += " \u00b7 start at the bottom left";
    pictures::Write(image, fonts.text.get(), kMargin, 46, subtitle, kMuted);

    // The key, one swatch per kind.
    struct Key {
        Rgba color;
        const char* name;
    };
    // These are the colours the Add functions give their marks; a new kind of mark needs a swatch
    // here to be explained on the picture.
    const Key keys[] = {{kGain, "gain"},     {kLoss, "loss"},     {kSpecial, "gold / shield / lottery"},
                        {kGamble, "gamble"}, {kHazard, "hazard"}, {kBankColor, "bank"},
                        {kShieldColor, "shield"}, {kJumpColor, "jump pad"}, {kMinigameA, "minigame"},
                        {kWall, "minigame wall"}, {kWall.WithAlpha(110), "wall by chance"}};
    int x = kMargin;
    const int y = 76;
    for (const Key& key : keys) {
        image.FillRect(x, y + 2, 14, 14, key.color);
        x += 18;
        pictures::Write(image, fonts.small.get(), x, y, key.name, kInk);
        // Moves on by the measured width of the name, or by 40 pixels without a font, so the
        // swatches never overlap.
        x += (fonts.small != nullptr ? fonts.small->Width(key.name) : 40) + 14;
    }
    // A scale bar of 10 m.
    const int barX = image.width() - kMargin - static_cast<int>(10.0f * kPixelsPerMetre);
    image.FillRect(barX, 30, static_cast<int>(10.0f * kPixelsPerMetre), 3, kInk);
    image.FillRect(barX, 24, 2, 12, kInk);
    image.FillRect(barX + static_cast<int>(10.0f * kPixelsPerMetre) - 2, 24, 2, 12, kInk);
    pictures::Write(image, fonts.small.get(), barX + static_cast<int>(5.0f * kPixelsPerMetre), 38, "10 m", kInk, Align::Center);
}

Image Draw(const Plan& plan, const Fonts& fonts) {
    // Leaves 2 m past the finish, or 1 m past the minigame if that reaches further.
    const float end = std::max(plan.length + 2.0f, plan.minigameEnd + 1.0f);
    Columns columns;
    // Rounds up, so a last stretch that fills only part of a column still gets one.
    columns.count = std::max(1, static_cast<int>(std::ceil((end + kBehindStart) / kColumnMetres)));
    // The last column needs no gap after it. The floor of 1040 pixels keeps room for the header,
    // whose key does not shrink when a level has few columns.
    const int width = std::max(2 * kMargin + columns.count * kColumnPitch - kColumnGap, 1040);
    const int height = kHeader + kColumnPixels + kMargin;
    Image image(width, height, kPaper);
    DrawHeader(image, plan, fonts);
    DrawTrack(image, columns, plan, fonts);
    // From here the order is minigame, finish, level objects, then links and arrows, so objects
    // near the finish cover the chequers and the arrows lie on top.
    for (const Mark& m : plan.minigame) DrawMark(image, columns, m, fonts);
    DrawFinish(image, columns, plan, fonts);
    for (const Mark& m : plan.marks) DrawMark(image, columns, m, fonts);
    DrawLinks(image, plan);
    return image;
}

std::filesystem::path AssetRoot(const AppOptions& options) {
    return engine::ResolveAssetRoot(options.assetsDir, BILLFOLD_SHARE_DIR "/assets");
}

}  // namespace

int LevelPreviewCommand(const AppOptions& options) {
    // A missing option becomes 0, which the range check below turns away.
    const int number = options.levelPreview.value_or(0);
    const std::string out = options.outFile.value_or("");
    if (number < 1 || number > content::levels::kLevelCount) {
        std::cerr << fmt::format("billfold: there is no level {} (the levels are 1 to {})\n", number,
                                 content::levels::kLevelCount);
        return kExitBadInput;
    }
    Plan plan;
    plan.number = number;
    {
        // The engine lives for this block only. What the picture needs must be in plan before the
        // block ends, and no pointer to a game object may be kept there.
        engine::Engine engine(engine::EngineOptions{});
        Ambergrid::RegisterCommonLibraryTypes();
        RegisterGameContent();
        ConfigureGameEngine();
        // The root has to be set before the Load below, which looks the level file up by its
        // relative name.
        engine::AssetDatabase::Current().SetRoot(AssetRoot(options));
        const std::string file = content::levels::LevelFilePath(number);
        const auto* layout = engine::AssetDatabase::Current().Load<content::levels::LevelLayout>(file);
        if (layout == nullptr) {
            std::cerr << fmt::format("billfold: there is no level {} (no {}.json under the assets)\n", number, file);
            return kExitBadInput;
        }
        // An object whose prefab is null would be dereferenced in the loop further down, so the
        // whole level is refused here.
        const auto broken = std::find_if(layout->objects.begin(), layout->objects.end(),
                                         [](const content::levels::LevelObject& o) { return o.prefab == nullptr; });
        // Written as a negated "greater than" so that a length that is not a number is refused
        // too.
        if (!(layout->length > 0.0f) || broken != layout->objects.end()) {
            std::cerr << fmt::format("billfold: level {} cannot be drawn: {}.json is broken (see --validate-assets)\n",
                                     number, file);
            return kExitBadInput;
        }
        plan.length = layout->length;
        plan.scenery = layout->scenery;
        const engine::Prefab* prefab = engine::Prefab::Find(content::levels::LevelPrefabName(number));
        BuildScope scope;
        GameObject* level = prefab != nullptr ? Instantiate(*prefab) : nullptr;
        // A prefab not found, a failed instance and a missing holder all end as null here and
        // share one message.
        LevelItems* holder = level != nullptr ? level->GetComponentInChildren<LevelItems>(true) : nullptr;
        if (holder == nullptr) {
            std::cerr << fmt::format("billfold: level {} could not be built\n", number);
            return kExitBadInput;
        }
        // The holder's children are the file's objects, in file order.
        const auto& children = holder->transform().children();
        // Child and file entry are paired by index: the child gives the place and shape, the entry
        // the prefab name. The double bound stops at the shorter list.
        for (std::size_t i = 0; i < children.size() && i < layout->objects.size(); ++i) {
            AddObject(children[i]->gameObject(), layout->objects[i].prefab->name(), plan);
        }
        const auto* minigame = engine::Resources::Load<MinigameSettings>("Minigame/MinigameSettings");
        // Without the settings, or for a level without a minigame, minigameEnd stays 0 and the
        // course is left out.
        if (minigame != nullptr && minigame->HasMinigame(number)) AddMinigame(*minigame, plan);
    }

    Fonts fonts;
    std::string error;
    fonts.title = Font::Open(22, error, true);
    // If the title font fails the others are not tried, so error still holds the reason for the
    // warning below.
    if (fonts.title != nullptr) {
        fonts.text = Font::Open(15, error);
        fonts.gate = Font::Open(14, error, true);
        fonts.small = Font::Open(12, error);
    }
    if (fonts.small == nullptr) std::cerr << "billfold: the preview is drawn without text: " << error << "\n";
    const Image image = Draw(plan, fonts);
    if (!image.WritePng(out, error)) {
        std::cerr << fmt::format("billfold: --out: cannot write {}: {}\n", out, error);
        return kExitRunFailed;
    }
    // Counts marks, so the "swap" square of a gate changer adds one of its own and the minigame's
    // areas and walls add none.
    std::cerr << fmt::format("level preview: level {} ({} objects) written to {}\n", number, plan.marks.size(), out);
    return kExitDone;
}
