/*
 * Keeps the table of variables, keyed by a hash of the asset name, and moves bound values to and
 * from the preference store. Initialize fills the table held by the VariablesModule singleton, and
 * Lookup reads it, building it first if asked. OnEnable must have run on an asset before that,
 * since it derives the hash and preference key used here.
 */
#include "common/variables/Variable.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "common/variables/VariableTypes.h"
#include "common/variables/VariablesModule.h"
#include "platform/core/Debug.h"
#include "platform/data/Resources.h"
#include "platform/prefs/PlayerPrefs.h"

namespace Ambergrid::Variables {

using Modules::VariablesModule;

namespace {

constexpr std::size_t kTableCapacity = 32;
constexpr std::size_t kBoundCapacity = 8;

// The UTF-16 code units of UTF-8 text (a broken sequence counts as U+FFFD).
template <class F>
void ForEachUtf16Unit(std::string_view text, F&& unit) {
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const int length = byte < 0x80           ? 1
                           : (byte >> 5) == 0x6  ? 2
                           : (byte >> 4) == 0xE  ? 3
                           : (byte >> 3) == 0x1E ? 4
                                                 : 0;
        std::uint32_t cp = length == 1   ? byte
                           : length == 2 ? (byte & 0x1Fu)
                           : length == 3 ? (byte & 0x0Fu)
                                         : (byte & 0x07u);
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3Fu);
        }
        // A broken sequence consumes a single byte, so decoding resumes at the very next one.
        if (!valid) {
            unit(0xFFFDu);
            ++i;
            continue;
        }
        i += static_cast<std::size_t>(length);
        // Code points above U+FFFF become a surrogate pair: U+1F600 yields 0xD83D and 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            unit(0xD800u + (cp >> 10));
            unit(0xDC00u + (cp & 0x3FFu));
        } else {
            unit(cp);
        }
    }
}

VariablesModule& TheModule() {
    VariablesModule* module = VariablesModule::Instance();
    // A cached module that was destroyed is replaced rather than left null.
    if (module == nullptr) module = VariablesModule::CreateSingletonInstance();
    return *module;
}

}  // namespace

// For "a" this gives 23 * 31 + 97 = 810. The result is part of the preference keys, so a different
// formula would no longer find values already saved.
std::int32_t Variable::NameToHash(std::string_view name) {
    std::uint32_t hash = 23;  // unsigned: the 32-bit wrap is defined
    ForEachUtf16Unit(name, [&](std::uint32_t unit) { hash = hash * 31u + unit; });
    return static_cast<std::int32_t>(hash);
}

void Variable::OnEnable() {
    hash = NameToHash(name());
    prefsKey_ = fmt::format("Variable_{}", hash);
}

void Variable::Initialize() {
    // Comes before LoadAll so that the loader knows the classes named by the assets.
    RegisterVariableTypes();
    VariablesModule& module = TheModule();
    module.variables = {};
    module.variables.reserve(kTableCapacity);
    module.prefsVariables = {};
    module.prefsVariables.reserve(kBoundCapacity);

    for (Variable* v : engine::Resources::LoadAll<Variable>("Variables")) {
        // The first asset with a given hash keeps the table entry. A later one is only logged, yet
        // still goes through the rest of the loop, including binding and the announcement.
        auto [entry, added] = module.variables.try_emplace(v->hash, v);
        if (!added) {
            engine::Debug::Log("Variables already contain name " + v->name());
            if (entry->second == nullptr) entry->second = v;
        }
        v->SetNeverUnload(true);
        v->SetSurviveSceneLoads(true);
        if (!v->bindToPrefs) {
            v->ResetToEditorValue();
        } else {
            module.prefsVariables.push_back(v);
            try {
                if (engine::PlayerPrefs::HasKey(v->PrefsKey())) {
                    v->Deserialize(engine::PlayerPrefs::GetString(v->PrefsKey()));
                } else {
                    // If the loaded value differs from the editor value, this marks a typed
                    // variable dirty, and the next SavePrefs stores it.
                    v->ResetToEditorValue();
                }
            } catch (const std::exception& e) {
                // The variable keeps the value it was loaded with and stays clean.
                engine::Debug::LogError(v->PrefsKey() + " (" + v->name() + "): " + e.what());
            }
        }
        // Sent inside the loop, so a listener that runs at once may not find variables that come
        // later in the load order.
        v->SendValueChangedEvent();
    }
}

void Variable::SavePrefs() {
    if (VariablesModule::HasInstance()) {
        for (Variable* v : VariablesModule::Instance()->prefsVariables) {
            if (v != nullptr) v->StoreInPrefs();
        }
    }
    engine::PlayerPrefs::Save();
}

// Values set through Deserialize or SetValueWithoutNotify leave the flag alone and so are not
// written by themselves.
void Variable::StoreInPrefs() {
    if (!isDirty_) return;
    isDirty_ = false;
    engine::PlayerPrefs::SetString(PrefsKey(), Serialize());
}

// On false, entry is left as it was; on true it can still be null, which callers check separately.
bool Variable::Lookup(std::int32_t hash, bool initialize, Variable*& entry) {
    if (!VariablesModule::HasInstance()) {
        if (!initialize) return false;
        Initialize();
    }
    const auto& table = VariablesModule::Instance()->variables;
    auto it = table.find(hash);
    if (it == table.end()) return false;
    entry = it->second;
    return true;
}

// typeid on the reference yields the object's actual class rather than Variable.
void Variable::ThrowWrongClass(const Variable& entry, const std::string& wanted) {
    throw engine::InvalidCastError("Variable " + entry.name() + " is a " +
                                   engine::DemangledName(typeid(entry)) + ", not a " + wanted);
}

}  // namespace Ambergrid::Variables
