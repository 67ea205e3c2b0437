#include "app/window/LoadedLibraries.h"

#include <dlfcn.h>
#include <link.h>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define BILLFOLD_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BILLFOLD_LEAK_CHECKED 1
#endif
#endif

namespace engine::frontend {

void LoadedLibraries::KeepUntilExit() {
#ifdef BILLFOLD_LEAK_CHECKED
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
                // RTLD_NOLOAD only takes another reference to what is already
                // there; RTLD_NODELETE makes a later dlclose leave it mapped.
                (void)dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
#endif
}

}  // namespace engine::frontend
