#pragma once

namespace Ambergrid::Variables {

// Makes the variable classes known to the asset loader by name ("IntVariable",
// ...). Idempotent; Variable::Initialize calls it too, but call it at start-up
// before loading any asset that refers to variables.
void RegisterVariableTypes();

}  // namespace Ambergrid::Variables
