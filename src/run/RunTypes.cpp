/*
 * Registers LevelDataContainer and MoneyTextureHolder with the engine, each under its class name
 * as a string.
 */
#include "run/RunTypes.h"

#include "platform/data/Reflect.h"
#include "run/LevelDataContainer.h"
#include "run/MoneyTextureHolder.h"

void RegisterRunTypes() {
    engine::RegisterType<LevelDataContainer>("LevelDataContainer");
    engine::RegisterType<MoneyTextureHolder>("MoneyTextureHolder");
}
