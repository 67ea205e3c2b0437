#pragma once

namespace engine {

class RectTransform;

// Layout is applied as rects change, so a rebuild re-applies it to a subtree
// on demand (after changes made behind the RectTransform's back).
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& layoutRoot);
    static void MarkLayoutForRebuild(RectTransform& rect) { ForceRebuildLayoutImmediate(rect); }
};

}  // namespace engine
