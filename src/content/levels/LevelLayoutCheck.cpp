/*
 * Compares a level file's raw JSON with the layout read from it and appends what does not fit to
 * the caller's problem list. The JSON tells whether a field was written at all, the layout gives
 * the value it was read as, so both are needed. The cheap checks come first; the overrides are
 * then tried on real objects, unless "objects" is absent or no array, which ends the check early.
 */
#include "content/levels/LevelLayoutCheck.h"

#include <exception>
#include <memory>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "content/levels/LevelLayout.h"
#include "content/levels/SceneryPrefabs.h"
#include "platform/Prelude.h"
#include "platform/data/FieldOverrides.h"

namespace content::levels {
namespace {

using engine::FieldProblem;

// Tests presence only: a key written with a null value counts as present.
void Require(const nlohmann::json& object, const char* key, const std::string& prefix,
             std::vector<FieldProblem>& problems) {
    if (!object.contains(key)) problems.push_back({prefix + key, "missing"});
}

// Builds each object that has overrides, out of play, and applies them to it.
void CheckOverrides(const LevelLayout& layout, std::vector<FieldProblem>& problems) {
    // Declared first so that a scratch engine outlives the holder and all that is built under it.
    std::unique_ptr<engine::Engine> scratch;
    if (engine::Engine::TryCurrent() == nullptr) scratch = std::make_unique<engine::Engine>();
    // Inactive: what is built under it never wakes, and goes with it.
    GameObject* holder = GameObject::Create("LevelCheck");
    holder->SetActive(false);
    {
        engine::BuildScope scope;
        for (std::size_t i = 0; i < layout.objects.size(); ++i) {
            const LevelObject& object = layout.objects[i];
            // Overrides that are not an object, a number for instance, are not skipped, so that
            // applying them can report the mistake.
            if (object.prefab == nullptr || (object.overrides.is_object() && object.overrides.empty())) continue;
            const std::string at = fmt::format("objects[{}].overrides", i);
            GameObject* built = nullptr;
            try {
                built = object.prefab->BuildUnder(&holder->transform(), nullptr);
            } catch (const std::exception& e) {
                // One prefab that fails to build costs one problem; the loop goes on with the next
                // object.
                problems.push_back({at, fmt::format("building '{}' failed: {}", object.prefab->name(), e.what())});
            }
            if (built == nullptr) continue;
            for (const FieldProblem& problem : engine::ApplyFieldOverrides(*built, object.overrides)) {
                // A problem with no field name, or one opening with '(', concerns the overrides as
                // a whole and is reported at "objects[3].overrides". A named field is appended:
                // "objects[3].overrides.DoorScript.value".
                const bool whole = problem.field.empty() || problem.field.front() == '(';
                problems.push_back({whole ? at : at + "." + problem.field, problem.message});
            }
        }
    }
    Object::Destroy(holder);
}

}  // namespace

void CheckLevelLayout(const LevelLayout& layout, const nlohmann::json& document, std::vector<FieldProblem>& problems) {
    Require(document, "length", "", problems);
    Require(document, "objects", "", problems);
    // Judged only when written, so an absent length is reported once, as missing. The negated
    // comparison also catches NaN.
    if (document.contains("length") && !(layout.length > 0.0f)) {
        problems.push_back({"length", fmt::format("must be above 0, got {}", layout.length)});
    }
    // An empty name passes, but "None" belongs to no set and is reported as unknown.
    if (!layout.scenery.empty() && !SceneryByName(layout.scenery)) {
        problems.push_back({"scenery", fmt::format("unknown scenery \"{}\"", layout.scenery)});
    }
    const auto found = document.find("objects");
    if (found == document.end() || !found->is_array()) return;
    const nlohmann::json::array_t& objects = found->get_ref<const nlohmann::json::array_t&>();
    // Entry i of the JSON is paired with object i of the layout; the double bound keeps both
    // indexes valid if the counts differ.
    for (std::size_t i = 0; i < objects.size() && i < layout.objects.size(); ++i) {
        const nlohmann::json& entry = objects[i];
        if (!entry.is_object()) continue;  // the field reader has said so
        const std::string prefix = fmt::format("objects[{}].", i);
        Require(entry, "prefab", prefix, problems);
        Require(entry, "position", prefix, problems);
        const float z = layout.objects[i].position.z;
        // Both ends are allowed: with a length of 200, z 200 passes and z 200.5 is reported.
        // Without a usable length there is no finish to measure against.
        if (entry.contains("position") && layout.length > 0.0f && (z < 0.0f || z > layout.length)) {
            problems.push_back({prefix + "position",
                                fmt::format("z {} lies off the track (0 to the finish at {})", z, layout.length)});
        }
    }
    CheckOverrides(layout, problems);
}

}  // namespace content::levels
