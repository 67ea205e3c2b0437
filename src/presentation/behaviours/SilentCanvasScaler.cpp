/*
 * Lets the base class scale once, then sets a flag that makes later calls return early.
 */
#include "presentation/behaviours/SilentCanvasScaler.h"

namespace Ambergrid::Runtime::UI {

void SilentCanvasScaler::Handle() {
    if (didScale) return;
    engine::CanvasScaler::Handle();
    didScale = true;
}

}  // namespace Ambergrid::Runtime::UI
