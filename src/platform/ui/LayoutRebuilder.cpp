/*
 * Passes a rebuild request straight to the root rect, which finishes it before returning.
 */
#include "platform/ui/LayoutRebuilder.h"

#include "platform/ui/RectTransform.h"

namespace engine {

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& layoutRoot) {
    layoutRoot.RebuildLayout();
}

}  // namespace engine
