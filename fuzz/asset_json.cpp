// The asset loader on any file: every registered asset type may be named by
// "type", so the bytes reach each type's field readers. Loading and checking
// must agree: an asset the checker passes loads without an error.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "common/CommonLibrary.h"
#include "content/GameContent.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/AssetValidator.h"

namespace {

namespace fs = std::filesystem;

// One folder for the run, removed at exit.
const fs::path& Root() {
    static const fs::path root = [] {
        std::string pattern = (fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                              "billfold-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) fuzzing::Broken("cannot make a folder for the asset");
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(Root(), ignored);
        });
        return fs::path(pattern);
    }();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = [] {
        fuzzing::QuietEngine();
        // What the boot registers: every asset type, and the prefabs they name.
        Ambergrid::RegisterCommonLibraryTypes();
        RegisterGameContent();
        return true;
    }();
    (void)registered;
    {
        std::ofstream out(Root() / "Fuzz.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::ostringstream problems;
    const bool valid = engine::ValidateAssets(Root(), problems);
    fuzzing::Check(valid == problems.str().empty(), "the checker's answer and its report disagree");

    int errors = 0;
    const int sink = engine::Debug::AddSink([&errors](engine::LogLevel level, std::string_view) {
        if (level == engine::LogLevel::Error) ++errors;
    });
    {
        engine::AssetDatabase database(Root());
        (void)database.Load("Fuzz");
    }
    engine::Debug::RemoveSink(sink);
    if (valid) fuzzing::Check(errors == 0, "an asset the checker passes fails to load: " + problems.str());
    return 0;
}
