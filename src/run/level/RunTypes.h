#pragma once

// Makes the run's data asset classes known to the asset loader
// ("LevelDataContainer", "MoneyTextureHolder"). Idempotent.
void RegisterRunTypes();
