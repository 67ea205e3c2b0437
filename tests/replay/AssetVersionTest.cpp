// The asset version a replay is checked against: any change to the set of
// files under the root changes it, a copy elsewhere does not.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "replay/AssetVersion.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

void Fill(const testing_support::TempDir& dir) {
    dir.Write("config/services.json", "{\"ads\": {}}");
    dir.Write("levels/level_1.json", "{\"gates\": [1, 2]}");
    // Being empty, this file adds no content: removing, renaming or moving it can show only
    // through its path.
    dir.Write("readme.txt", "");
}

TEST(AssetVersion, FollowsTheFilesNotWhereTheyLie) {
    testing_support::TempDir original;
    Fill(original);
    const std::uint64_t version = replay::AssetVersion(original.path());
    // Zero is the result for a missing folder, so a real tree must give something else.
    EXPECT_NE(version, 0u);
    testing_support::TempDir copy;
    Fill(copy);
    EXPECT_EQ(replay::AssetVersion(copy.path()), version) << "the same files in another folder";

    const struct {
        const char* name;
        std::function<void(const testing_support::TempDir&)> change;
    } changes[] = {
        {"a byte edited", [](const auto& d) { d.Write("levels/level_1.json", "{\"gates\": [1, 3]}"); }},
        {"a byte added", [](const auto& d) { d.Write("config/services.json", "{\"ads\": {}}\n"); }},
        {"an empty file added", [](const auto& d) { d.Write("levels/notes.txt", ""); }},
        {"a file removed", [](const auto& d) { fs::remove(d / "readme.txt"); }},
        {"a file renamed", [](const auto& d) { fs::rename(d / "readme.txt", d / "readme.md"); }},
        {"a file moved to another folder", [](const auto& d) { fs::rename(d / "readme.txt", d / "levels/readme.txt"); }},
        {"content moved between files", [](const auto& d) {
             // Joined in path order, the two files still read {"ads": {}}{"gates": [1, 2]}, byte
             // for byte as before. Only the boundary between them has moved, so a version taken
             // from the joined bytes alone would miss this change.
             d.Write("config/services.json", "{\"ads\": {}}{\"gates\"");
             d.Write("levels/level_1.json", ": [1, 2]}");
         }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        // Each case starts from a freshly filled folder, so changes can't add up or cancel out,
        // and any difference from the first version comes from that one change.
        testing_support::TempDir changed;
        Fill(changed);
        c.change(changed);
        EXPECT_NE(replay::AssetVersion(changed.path()), version);
    }
}

TEST(AssetVersion, IsZeroForAFolderThatIsNotThere) {
    testing_support::TempDir dir;
    // The parent folder exists but nothing creates "missing", so the call must return 0 and not
    // throw.
    EXPECT_EQ(replay::AssetVersion(dir / "missing"), 0u);
}

}  // namespace
