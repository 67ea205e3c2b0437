/*
 * Registers the class under the name "ShopItem" with the engine's type registry.
 */
#include "shop/ShopTypes.h"

#include "platform/data/Reflect.h"
#include "shop/ShopItem.h"

void RegisterShopTypes() { engine::RegisterType<ShopItem>("ShopItem"); }
