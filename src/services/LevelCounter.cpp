/*
 * Looks the counter asset up on each call and reads its value, falling back to level 1 when the
 * load gives null.
 */
#include "services/LevelCounter.h"

#include <fmt/format.h>

#include "common/variables/IntVariable.h"
#include "common/variables/VariableTypes.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/data/Resources.h"

namespace {

// The flag limits the warning to one until the static reset, registered on first use, clears it.
bool& warned() {
    static bool flag = [] {
        engine::RegisterStaticReset([] { warned() = false; });
        return false;
    }();
    return flag;
}

}  // namespace

Ambergrid::Variables::IntVariable* LevelCounter::Variable() {
    Ambergrid::Variables::RegisterVariableTypes();
    auto* level = engine::Resources::Load<Ambergrid::Variables::IntVariable>(kResourcePath);
    // Current runs through here for each ad event, so an unconditional warning would repeat each
    // time.
    if (level == nullptr && !warned()) {
        warned() = true;
        engine::Debug::LogWarning(
            fmt::format("The level counter asset Resources/{} is missing; level 1 is assumed", kResourcePath));
    }
    return level;
}

int LevelCounter::Current() {
    const Ambergrid::Variables::IntVariable* level = Variable();
    return level != nullptr ? level->Value() : 1;
}
