#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEventData.h"

namespace engine {

class Canvas;
class CanvasScaler;
class Graphic;
class Material;
class Selectable;

// One graphic as a canvas draws it.
struct UIDrawItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the canvas group it is drawn with
    float alpha = 1.0f;        // product of the canvas groups above it
    bool blocksRaycasts = true;
    int depth = 0;  // position in its group, back to front
};

// The UI model of one engine: the live canvases, their scalers and the
// selectables. At the start of each frame (after input, before pointer
// routing) it re-applies screen size and scale and refreshes selectable
// transitions. It also answers what is drawn where: the canvas groups in draw
// order, each group's graphics back to front, and the graphics under a point.
//
// A draw group is a root canvas or a nested canvas with overrideSorting;
// groups draw world and camera canvases first, then overlays, each by
// sortingOrder and then creation; inside a group later siblings draw on top.
class CanvasSystem : public EngineSystem {
public:
    CanvasSystem();
    ~CanvasSystem() override;

    int phaseOrder() const override { return 5; }
    void BeginFrame() override;

    // Scalers first, then every root canvas's rect.
    void UpdateCanvases();

    // Enabled canvases on active objects, in creation order.
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    // Valid until the next call.
    const std::vector<Canvas*>& DrawGroups() const;
    void CollectGraphics(Canvas& group, std::vector<UIDrawItem>& out) const;
    // Every group's graphics, groups in draw order.
    void CollectDrawList(std::vector<UIDrawItem>& out) const;
    // Raycast targets under the point, top-most first.
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& out) const;
    // Bumped when a canvas comes or goes or changes its order.
    std::uint64_t listVersion() const { return listVersion_; }
    // Changes whenever a canvas's root may have (a canvas came or went, any
    // re-parenting), and whenever what a canvas's tree draws may have (a
    // graphic or canvas group switched on or off, a raycast target switched,
    // a canvas's order, a re-parenting or sibling move among RectTransforms).
    // Both are sums of counters that only grow, so equal means unchanged.
    std::uint64_t rootVersion() const;
    std::uint64_t treeVersion() const;
    // Something a draw group's cached tree depends on changed (told to the
    // running engine's canvas system, if it has one yet).
    static void TreeChanged();

    // What graphics without a material draw with.
    Material& defaultMaterial();

private:
    friend class Canvas;
    friend class CanvasScaler;
    friend class Selectable;
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    void OrderChanged() { ++listVersion_; }
    void Add(CanvasScaler& scaler);
    void Remove(CanvasScaler& scaler);
    void Add(Selectable& selectable);
    void Remove(Selectable& selectable);
    bool IsDrawn(const Canvas& group) const;
    // The group's cached tree, rebuilt first when the UI changed since.
    void Cache(Canvas& group) const;
    // The canvas-group effect of each of the group's cached canvas groups, into
    // effects_; returns the effect of the groups above the canvas.
    CanvasGroup::Effect FoldGroups(Canvas& group) const;
    // The effect on a cached graphic or group of its cached group (-1: `above`).
    const CanvasGroup::Effect& EffectOf(int cachedGroup, const CanvasGroup::Effect& above) const;

    std::vector<Canvas*> canvases_;
    std::vector<CanvasScaler*> scalers_;
    std::vector<Selectable*> selectables_;
    std::uint64_t listVersion_ = 1;
    std::uint64_t treeVersion_ = 0;
    mutable std::uint64_t groupsAt_ = 0;  // rootVersion() when groups_ was made
    std::unique_ptr<Material> defaultMaterial_;
    std::vector<Ref<CanvasScaler>> liveScalers_;
    std::vector<Ref<Canvas>> liveCanvases_;
    std::vector<Ref<Selectable>> liveSelectables_;
    mutable std::vector<Canvas*> groups_;      // reused by DrawGroups
    struct Ranked {
        int mode;   // overlay canvases after the others
        int order;  // sortingOrder
        Canvas* canvas;
    };
    mutable std::vector<Ranked> ranked_;  // DrawGroups' sort keys, worked out once per canvas
    mutable std::vector<CanvasGroup::Effect> effects_;  // reused by FoldGroups
    // The draw groups that hold raycast targets, in draw order, as of
    // (rootVersion(), treeVersion()): the pointer's raycast skips the others
    // without looking at them.
    mutable std::vector<Canvas*> targetGroups_;
    mutable std::uint64_t targetGroupsRoots_ = 0;
    mutable std::uint64_t targetGroupsTree_ = 0;
};

}  // namespace engine
