#pragma once

namespace engine::frontend {

// Keeps every shared library loaded so far in memory until the process ends.
// The GL driver is loaded with the context and unloaded when the window
// closes, before the leak checker of a sanitized build looks at the heap at
// exit: what the driver keeps for the process then looks lost, and its stacks
// name whatever now occupies the driver's old addresses (the sanitizer's own
// runtime, most often). Kept loaded, its memory stays reachable from its own
// globals and nothing is reported. Does nothing in other builds.
class LoadedLibraries {
public:
    static void KeepUntilExit();
};

}  // namespace engine::frontend
