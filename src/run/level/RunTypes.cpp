/*
 * Registers both asset classes with the engine, each under a string spelled like its class.
 */
#include "run/level/RunTypes.h"

#include "platform/data/Reflect.h"
#include "run/level/LevelDataContainer.h"
#include "run/stack/MoneyTextureHolder.h"

void RegisterRunTypes() {
    engine::RegisterType<LevelDataContainer>("LevelDataContainer");
    engine::RegisterType<MoneyTextureHolder>("MoneyTextureHolder");
}
