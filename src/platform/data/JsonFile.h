#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// Reads and parses a JSON file. False with a readable `error` ("not valid JSON:
// parse error at line 3, column 1: ...") when it cannot be read or parsed.
bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error);

}  // namespace engine
