#pragma once

namespace Ambergrid {

// Makes every asset and component type of the library known to the asset
// loader and to prefab overrides. The boot calls it before assets load;
// calling it again is harmless.
void RegisterCommonLibraryTypes();

// What the library needs alive from the engine's first frame (the pointer
// module samples before any Update). Call once per engine, after it exists.
void StartCommonLibrary();

}  // namespace Ambergrid
