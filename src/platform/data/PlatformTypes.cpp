/*
 * Builds the reflection data of both types on the first call and names them; later calls change
 * nothing.
 */
#include "platform/data/PlatformTypes.h"

#include "platform/data/Reflect.h"
#include "platform/data/Sprite.h"
#include "platform/data/Texture2D.h"

namespace engine {

void RegisterPlatformTypes() {
    RegisterType<Texture2D>("Texture2D");
    RegisterType<Sprite>("Sprite");
}

}  // namespace engine
