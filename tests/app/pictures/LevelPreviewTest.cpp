// --level-preview: the layout of a level drawn from above, read back from its PNG.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "../AppProcess.h"
#include "app/pictures/LevelPreview.h"
#include "pictures/PngPixels.h"
#include "support/TempDir.h"

namespace {

using apptest::Billfold;
using apptest::Quoted;
using nlohmann::json;
using testing_pictures::Png;

// The preview's gate colours and the road's.
struct Shade {
    int r, g, b;
};
constexpr Shade kGain{64, 190, 90};
constexpr Shade kLoss{220, 60, 60};
constexpr Shade kRoad{78, 80, 90};

bool Is(const testing_pictures::Pixel& p, Shade s) { return p.Near(s.r, s.g, s.b); }

// Reads the level's own JSON from the source tree, so the expected gates come from the asset and
// not from the drawing code. Numbers below 10 are padded: level 5 reads Level05.json, level 12
// would read Level12.json. The false argument turns exceptions off, so a missing or malformed file
// gives a discarded value, which the caller's is_object() check turns into a failure.
json Layout(int level) {
    std::ifstream in(std::string(BILLFOLD_SOURCE_DIR) + "/assets/levels/Level" + (level < 10 ? "0" : "") +
                     std::to_string(level) + ".json");
    return json::parse(in, nullptr, false);
}

// White label pixels in the gate's box.
int LabelPixels(const Png& png, level_preview::Pixel centre) {
    int white = 0;
    // Both ends are included, so the box is 35 pixels wide and 21 high around the centre, 735 in
    // all.
    for (int y = centre.y - 10; y <= centre.y + 10; ++y) {
        for (int x = centre.x - 17; x <= centre.x + 17; ++x) white += png.At(x, y).Near(255, 255, 255, 40) ? 1 : 0;
    }
    return white;
}

TEST(LevelPreview, DrawsEachGateOfTheLayoutInItsLaneWithItsColourAndLabel) {
    for (const int level : {1, 5}) {
        SCOPED_TRACE("level " + std::to_string(level));
        testing_support::TempDir dir;
        const std::string out = (dir / "preview.png").string();
        const auto run = apptest::ShellErrors(Billfold("--level-preview " + std::to_string(level) + " --out " + Quoted(out)));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const Png png = testing_pictures::ReadPng(out);
        ASSERT_TRUE(png.valid()) << run.output;
        const json layout = Layout(level);
        ASSERT_TRUE(layout.is_object());
        // fivePixels starts huge and tenPixels at zero so that min and max can take over from the
        // first gate seen. If level 1 had no gate worth 5, or none worth 10, the start value would
        // stay and the comparison after the loop would fail.
        int gates = 0, fivePixels = 1 << 30, tenPixels = 0;
        for (const json& object : layout["objects"]) {
            const std::string prefab = object["prefab"];
            const bool gain = prefab == "AddGate" || prefab == "MultiplyGate";
            const bool loss = prefab == "SubtractGate" || prefab == "DivideGate";
            if (!gain && !loss) continue;
            const float x = object["position"][0], z = object["position"][2];
            SCOPED_TRACE(prefab + " at " + std::to_string(x) + ", " + std::to_string(z));
            ++gates;
            // The bar's edge, clear of its label, in the gate's colour; the other lane at that metre is road.
            const auto edge = level_preview::ToPixel(x - 1.3f, z);
            EXPECT_TRUE(Is(png.At(edge.x, edge.y), gain ? kGain : kLoss));
            // The lanes mirror each other about x = 0, so negating x gives the same spot in the
            // other lane.
            const auto across = level_preview::ToPixel(-x, z);
            // Gates can stand side by side at the same z. The mirrored point is then a gate and
            // not road, so the road check has to be skipped for that pair.
            const bool otherLaneHasAGate = [&] {
                for (const json& o : layout["objects"]) {
                    if (o["position"][2] == object["position"][2] && o["position"][0] == -x) return true;
                }
                return false;
            }();
            if (!otherLaneHasAGate) {
                EXPECT_TRUE(Is(png.At(across.x, across.y), kRoad));
            }
            // Its label is written on it: more white for "+10" than for "+5".
            const int label = LabelPixels(png, level_preview::ToPixel(x, z));
            EXPECT_GT(label, 15);
            if (level == 1) {
                // The object is const, so operator[] needs the keys to exist: a level 1 gate
                // without a DoorScript value would break the test here instead of being skipped.
                const int value = object["overrides"]["DoorScript"]["value"];
                if (value == 5) fivePixels = std::min(fivePixels, label);
                if (value == 10) tenPixels = std::max(tenPixels, label);
            }
        }
        // Keeps the loop from passing on nothing: a layout without recognised prefabs would
        // otherwise skip each object and check no pixel.
        EXPECT_GT(gates, 5);
        if (level == 1) {
            EXPECT_GT(tenPixels, fivePixels) << "\"+10\" has a glyph more than \"+5\"";
        }
        // Level 5 ends with the minigame: its first area lies just past the finish.
        const float length = layout["length"];
        // Two metres beyond the layout's length, in the left lane. Level 1 is checked at the same
        // place and must show some other colour.
        const auto area = level_preview::ToPixel(-3.0f, length + 2.0f);
        EXPECT_EQ(png.At(area.x, area.y).Near(242, 193, 78), level == 5) << "the minigame's first area, in level 5 only";
    }
}

TEST(LevelPreview, ALevelThatDoesNotExistExitsTwoInOneLineAndAnUnwritableFileOne) {
    testing_support::TempDir dir;
    // 0 and 41 lie just outside the range on either side; -3 also shows that a leading minus is
    // taken as the level's number and not as another option.
    for (const char* level : {"0", "41", "-3"}) {
        SCOPED_TRACE(level);
        const std::string out = (dir / "none.png").string();
        const auto run = apptest::ShellErrors(Billfold(std::string("--level-preview ") + level + " --out " + Quoted(out)));
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_EQ(run.output, "billfold: there is no level " + std::string(level) + " (the levels are 1 to 40)\n");
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    // Level 1 exists, so only the path can fail: no directory named no was made in the temporary
    // one. The exit code 1 keeps this apart from the 2 of a wrong level number.
    const auto unwritable =
        apptest::ShellErrors(Billfold("--level-preview 1 --out " + Quoted((dir / "no" / "such" / "x.png").string())));
    EXPECT_EQ(unwritable.exitCode, 1) << unwritable.output;
    EXPECT_NE(unwritable.output.find("billfold: --out: cannot write"), std::string::npos) << unwritable.output;
}

}  // namespace
