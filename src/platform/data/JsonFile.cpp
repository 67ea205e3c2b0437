/*
 * Loads a whole file into memory and parses it, turning open, read and parse failures into a false
 * return with a message.
 */
#include "platform/data/JsonFile.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace engine {

bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = "cannot be read";
        return false;
    }
    try {
        // Assigned only after parsing succeeds, so a syntax error leaves out as it was. An empty
        // file also ends up in the handler, since empty text is not valid JSON.
        out = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& e) {
        std::string what = e.what();
        // Drop the library's "[json.exception.parse_error.101] " tag.
        if (auto tag = what.find("] ");
            what.starts_with("[json.exception") && tag != std::string::npos) {
            what = what.substr(tag + 2);
        }
        error = "not valid JSON: " + what;
        return false;
    }
    return true;
}

}  // namespace engine
