/*
 * Runs ValidateAssets over folder trees and compares its result and its text output, in which a
 * problem takes one line of the form path, field, message. Most tests write JSON into a temporary
 * folder, call Validate and then read lines(), which reflects the latest run. Others pass their
 * own root and stream, for the checked-in fixtures, for symlinks and for a folder that does not
 * exist. The expected lines also pin the order of the report: by file, then by field within a
 * file.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "TestTypes.h"
#include "platform/data/AssetValidator.h"
#include "support/TempDir.h"

namespace datatest {
namespace {

using testing_support::TempDir;

// A final newline adds no empty entry, so "a\nb\n" gives two lines and empty text gives none. Line
// counts therefore equal problem counts.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class ValidateAssetsTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestTypes(); }
    bool Validate() {
        // Drops the text of an earlier run, so lines() never mixes two validations.
        out_.str("");
        return engine::ValidateAssets(dir.path(), out_);
    }
    std::vector<std::string> lines() const { return Lines(out_.str()); }
    // Reports begin with the file's path including the root, so expected lines have to be built
    // from the temporary folder.
    std::string At(const std::string& file) const { return (dir / file).string(); }

    TempDir dir;
    std::ostringstream out_;
};

TEST_F(ValidateAssetsTest, TheFixtureTreeIsValid) {
    std::ostringstream out;
    EXPECT_TRUE(engine::ValidateAssets(Fixture("assets"), out));
    EXPECT_EQ(out.str(), "");  // config/services.json is not an asset and is skipped
}

TEST_F(ValidateAssetsTest, AWrongFieldTypeNamesTheFileAndTheField) {
    dir.Write("Resources/Variables/Level.json",
              R"({"type": "IntNumber", "name": "Level", "value": "three"})");
    dir.Write("Resources/Variables/Fine.json",
              R"({"type": "IntNumber", "name": "Fine", "value": 3})");
    EXPECT_FALSE(Validate());
    // Fine.json differs in its value alone and must add no line.
    EXPECT_EQ(lines(),
              (std::vector<std::string>{At("Resources/Variables/Level.json") +
                                        ": value: expected an integer, got string \"three\""}));
}

TEST_F(ValidateAssetsTest, ATruncatedFileFailsAndIsNamed) {
    dir.Write("Resources/Shop/Main.json",
              R"({"type": "Catalogue", "name": "Main", "count": 4, "tit)");
    EXPECT_FALSE(Validate());
    ASSERT_EQ(lines().size(), 1u);
    // Compares just the beginning, leaving the rest of the JSON parser's message open.
    EXPECT_TRUE(lines()[0].starts_with(At("Resources/Shop/Main.json") +
                                       ": (file): not valid JSON: parse error at line 1"))
        << lines()[0];
}

TEST_F(ValidateAssetsTest, OneLinePerProblemAcrossFiles) {
    dir.Write("A.json", R"([1, 2])");
    dir.Write("B.json", R"({"name": "B"})");
    dir.Write("C.json", R"({"type": "Banana"})");
    dir.Write(
        "D.json",
        R"({"type": "Catalogue", "name": 5, "count": 1.5, "door": "Sideways", "colour": "red"})");
    dir.Write(
        "E.json",
        R"({"type": "Catalogue", "counter": "F", "anyNumber": "Missing", "next": "../../etc/x"})");
    // Valid in itself and so without a line of its own, but E.json refers to it from an IntNumber
    // field and is reported for that.
    dir.Write("F.json", R"({"type": "FloatNumber", "value": 1})");
    dir.Write("G.json", R"({"type": "Catalogue", "counter": "H"})");
    // The text stops after 31 characters, so the parser reports column 32. G.json points here and
    // gets its own line, which means a broken asset shows up both at its file and at the reference
    // to it.
    dir.Write("H.json", R"({"type": "IntNumber", "value": )");
    // Has no "type", just like B.json, yet is expected to give no line: files under config/ are
    // not treated as assets. README.md is passed over too.
    dir.Write("config/remote.json", R"({"LEVEL_ORDER": "1,2,3"})");
    dir.Write("README.md", "not json");
    EXPECT_FALSE(Validate());
    // Within D.json the name problem comes first and the fields follow in sorted key order,
    // colour, count, door, not in the order written above.
    EXPECT_EQ(
        lines(),
        (std::vector<std::string>{
            At("A.json") + ": (file): expected a JSON object, got an array",
            At("B.json") + ": type: missing",
            At("C.json") + ": type: unknown type \"Banana\"",
            At("D.json") + ": name: expected a string, got number 5",
            At("D.json") +
                ": colour: unknown field of Catalogue (known: flag, count, big, small, ratio, "
                "precise, title, door, plain, v2, v3, v4, rot, tint, mask, counter, anyNumber, "
                "next, prefab, list, triple, offers, featured, counters, extra)",
            At("D.json") + ": count: expected an integer, got number 1.5",
            At("D.json") + ": door: unknown DoorKind \"Sideways\" (expected one of: Add, Subtract, "
                           "Multiply, Divide)",
            At("E.json") + ": anyNumber: no asset file \"Missing.json\"",
            At("E.json") + ": counter: \"F.json\" is a FloatNumber, not a IntNumber",
            At("E.json") + ": next: asset path \"../../etc/x\" leaves the asset root",
            At("G.json") + ": counter: \"H.json\" is not a valid asset",
            At("H.json") +
                ": (file): not valid JSON: parse error at line 1, column 32: syntax error "
                "while parsing value - unexpected end of input; expected '[', '{', or a literal",
        }));
}

TEST_F(ValidateAssetsTest, SymlinksOutOfTheRootAreRefusedFilesAndFoldersAlike) {
    struct Case {
        const char* name;
        const char* link;    // made under the root
        bool toFolder;       // links the outside folder rather than its file
        bool inside;         // the target is the root's own Real/ folder
        const char* refusal; // empty: valid
    } cases[] = {
        {"file leaves", "Escape.json", false, false,
         ": (path): asset path \"Escape.json\" leaves the asset root (it resolves to "},
        {"folder leaves", "Resources/Linked", true, false,
         ": (path): asset path \"Resources/Linked\" leaves the asset root (it resolves to "},
        {"folder stays inside", "Resources/Alias", true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir root;
        TempDir outside;
        // Invalid behind the link, so a walk through it would report a field.
        outside.Write("x.json", R"({"type": "IntNumber", "value": "three"})");
        // Valid content, so the alias row gives no output even if this file is visited through
        // both paths.
        root.Write("Real/y.json", R"({"type": "IntNumber", "value": 3})");
        // Creating a symlink does not create its parent folders, and Resources/ exists in this
        // tree only through this call.
        std::filesystem::create_directories((root / c.link).parent_path());
        // The rows resolve to outside/x.json for "file leaves", the outside folder for "folder
        // leaves" and root/Real for "folder stays inside".
        const auto target = c.inside ? root / "Real" : c.toFolder ? outside.path() : outside / "x.json";
        if (c.toFolder)
            std::filesystem::create_directory_symlink(target, root / c.link);
        else
            std::filesystem::create_symlink(target, root / c.link);
        std::ostringstream out;
        // An empty refusal marks the row as valid, so the comparison yields true exactly when
        // validation should succeed.
        EXPECT_EQ(engine::ValidateAssets(root.path(), out), *c.refusal == '\0');
        const auto found = Lines(out.str());
        if (*c.refusal == '\0') {
            EXPECT_TRUE(found.empty()) << out.str();
            continue;
        }
        // One line means the link itself was refused. Following it would have reported the bad
        // "value" in x.json instead or as well.
        ASSERT_EQ(found.size(), 1u) << out.str();
        // The message goes on with the resolved target, a temporary path that changes between
        // runs, so only the fixed beginning is compared.
        EXPECT_TRUE(found[0].starts_with((root / c.link).string() + c.refusal)) << found[0];
    }
}

TEST_F(ValidateAssetsTest, AMissingRootFails) {
    std::ostringstream out;
    // A missing folder must count as a failure and not as an empty tree with nothing wrong in it.
    EXPECT_FALSE(engine::ValidateAssets(dir / "nope", out));
    EXPECT_EQ(out.str(), (dir / "nope").string() + ": (folder): asset folder not found\n");
}

}  // namespace
}  // namespace datatest
