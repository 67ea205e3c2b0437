#include "platform/ui/CanvasSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/ObjectLists.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace engine {

namespace {


// Gathers one group's subtree back to front into its cache: the canvas groups
// (folded into `group`, an earlier entry, or -1 for those above the canvas)
// and the graphics to draw. Runs only when the UI changed, not every frame.
template <class Groups, class Graphics>
void Gather(const Transform& node, const Canvas& canvas, int group, Groups& groups, Graphics& graphics) {
    GameObject& go = node.gameObject();
    if (!go.activeSelf()) return;
    if (&node != &canvas.transform()) {
        if (const Canvas* nested = CanvasOn(go)) {
            // A switched-off canvas hides its subtree; one that sorts on its
            // own is a group of its own.
            if (!nested->enabled() || nested->overrideSorting()) return;
        }
    }
    // Switched-off groups too: each applies itself only while enabled.
    for (const auto& component : go.components()) {
        if (CanvasGroup* g = CanvasGroupOf(*component)) {
            groups.push_back({g, group});
            group = static_cast<int>(groups.size()) - 1;
        }
    }
    for (const auto& component : go.components()) {
        Graphic* graphic = GraphicOf(*component);
        if (graphic == nullptr || !graphic->isActiveAndEnabled()) continue;
        graphics.push_back({graphic, group});
    }
    for (const Transform* child : node.children()) Gather(*child, canvas, group, groups, graphics);
}

int ModeRank(const Canvas& canvas) {
    return const_cast<Canvas&>(canvas).rootCanvas().renderMode() == RenderMode::ScreenSpaceOverlay
               ? 1
               : 0;
}

}  // namespace

CanvasSystem::CanvasSystem() {
    // Systems made while the frame walks the system list would upset its
    // order, so the screen this one reads exists before it does.
    Engine::Current().System<InputSystem>();
}

CanvasSystem::~CanvasSystem() = default;

void CanvasSystem::BeginFrame() {
    UpdateCanvases();
    // Interactable can change under a selectable (a canvas group above it), so
    // transitions are refreshed every frame.
    liveSelectables_.assign(selectables_.begin(), selectables_.end());
    for (const Ref<Selectable>& ref : liveSelectables_) {
        if (Selectable* s = ref.Get()) s->RefreshTransition();
    }
}

void CanvasSystem::UpdateCanvases() {
    // Taken as handles first: a scaler or canvas may switch others off.
    liveScalers_.assign(scalers_.begin(), scalers_.end());
    for (const Ref<CanvasScaler>& ref : liveScalers_) {
        if (CanvasScaler* scaler = ref.Get())
            Engine::Guard(*scaler, "Handle", [scaler] { scaler->Handle(); });
    }
    liveCanvases_.assign(canvases_.begin(), canvases_.end());
    for (const Ref<Canvas>& ref : liveCanvases_) {
        if (Canvas* canvas = ref.Get()) canvas->UpdateRootLayout();
    }
}

std::uint64_t CanvasSystem::rootVersion() const {
    const Engine* engine = Engine::TryCurrent();
    return listVersion_ + (engine != nullptr ? engine->hierarchyVersion() : 0);
}

std::uint64_t CanvasSystem::treeVersion() const {
    const Engine* engine = Engine::TryCurrent();
    return listVersion_ + treeVersion_ + (engine != nullptr ? engine->rectHierarchyVersion() : 0);
}

void CanvasSystem::TreeChanged() {
    if (auto* system = Engine::Current().FindSystem<CanvasSystem>()) ++system->treeVersion_;
}

void CanvasSystem::Add(Canvas& canvas) {
    InsertByCreation(canvases_, canvas);
    ++listVersion_;
}

void CanvasSystem::Remove(Canvas& canvas) {
    if (EraseItem(canvases_, canvas)) ++listVersion_;
}

void CanvasSystem::Add(CanvasScaler& scaler) {
    InsertByCreation(scalers_, scaler);
}

void CanvasSystem::Remove(CanvasScaler& scaler) {
    EraseItem(scalers_, scaler);
}

void CanvasSystem::Add(Selectable& selectable) {
    InsertByCreation(selectables_, selectable);
}

void CanvasSystem::Remove(Selectable& selectable) {
    EraseItem(selectables_, selectable);
}

bool CanvasSystem::IsDrawn(const Canvas& group) const {
    for (const Transform* t = group.transform().parent(); t != nullptr; t = t->parent()) {
        if (const Canvas* above = CanvasOn(t->gameObject());
            above != nullptr && !above->enabled()) {
            return false;
        }
    }
    return true;
}

const std::vector<Canvas*>& CanvasSystem::DrawGroups() const {
    std::vector<Canvas*>& groups = groups_;
    const std::uint64_t version = rootVersion();
    if (groupsAt_ == version) return groups;
    groupsAt_ = version;
    groups.clear();
    ranked_.clear();
    for (Canvas* canvas : canvases_) {
        if ((canvas->isRootCanvas() || canvas->overrideSorting()) && IsDrawn(*canvas))
            ranked_.push_back({ModeRank(*canvas), canvas->sortingOrder(), canvas});
    }
    // canvases_ is in creation order, so a stable sort keeps it for ties. An
    // insertion sort in place: stable, no scratch buffer every frame, and a
    // scene has a handful of root canvases, mostly in order already.
    const auto before = [](const Ranked& a, const Ranked& b) {
        if (a.mode != b.mode) return a.mode < b.mode;
        return a.order < b.order;
    };
    for (std::size_t i = 1; i < ranked_.size(); ++i) {
        const Ranked moving = ranked_[i];
        std::size_t j = i;
        for (; j > 0 && before(moving, ranked_[j - 1]); --j) ranked_[j] = ranked_[j - 1];
        ranked_[j] = moving;
    }
    for (const Ranked& r : ranked_) groups.push_back(r.canvas);
    return groups;
}

void CanvasSystem::Cache(Canvas& group) const {
    const std::uint64_t version = treeVersion();
    if (group.cachedAt_ == version) return;
    group.cachedAt_ = version;
    group.cachedGroups_.clear();
    group.cachedGraphics_.clear();
    group.cachedTargets_.clear();
    Gather(group.transform(), group, -1, group.cachedGroups_, group.cachedGraphics_);
    for (std::size_t i = 0; i < group.cachedGraphics_.size(); ++i) {
        const Graphic* graphic = group.cachedGraphics_[i].graphic.Get();
        if (graphic != nullptr && graphic->raycastTarget()) group.cachedTargets_.push_back(static_cast<int>(i));
    }
}

CanvasGroup::Effect CanvasSystem::FoldGroups(Canvas& group) const {
    // Groups above the canvas count too; those on it and below are folded
    // from the cache, with their values of this frame.
    CanvasGroup::Effect above;
    if (const Transform* parent = group.transform().parent())
        above = group.above_.Gather(parent->gameObject());
    effects_.resize(group.cachedGroups_.size());
    for (std::size_t i = 0; i < group.cachedGroups_.size(); ++i) {
        const Canvas::CachedGroup& entry = group.cachedGroups_[i];
        const CanvasGroup::Effect base = entry.parent < 0 ? above : effects_[static_cast<std::size_t>(entry.parent)];
        const CanvasGroup* g = entry.group.Get();
        effects_[i] = g != nullptr ? g->Apply(base) : base;
    }
    return above;
}

const CanvasGroup::Effect& CanvasSystem::EffectOf(int cachedGroup,
                                                  const CanvasGroup::Effect& above) const {
    return cachedGroup < 0 ? above : effects_[static_cast<std::size_t>(cachedGroup)];
}

void CanvasSystem::CollectGraphics(Canvas& group, std::vector<UIDrawItem>& out) const {
    Cache(group);
    const CanvasGroup::Effect above = FoldGroups(group);
    int depth = 0;
    for (const Canvas::CachedGraphic& entry : group.cachedGraphics_) {
        Graphic* graphic = entry.graphic.Get();
        if (graphic == nullptr) continue;
        const CanvasGroup::Effect& effect = EffectOf(entry.group, above);
        out.push_back(UIDrawItem{graphic, &group, effect.alpha, effect.blocksRaycasts, depth++});
    }
}

void CanvasSystem::CollectDrawList(std::vector<UIDrawItem>& out) const {
    for (Canvas* group : DrawGroups()) CollectGraphics(*group, out);
}

void CanvasSystem::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& out) const {
    const std::vector<Canvas*>& groups = DrawGroups();
    if (targetGroupsRoots_ != groupsAt_ || targetGroupsTree_ != treeVersion()) {
        targetGroups_.clear();
        for (Canvas* group : groups) {
            Cache(*group);
            if (!group->cachedTargets_.empty()) targetGroups_.push_back(group);
        }
        targetGroupsRoots_ = groupsAt_;
        targetGroupsTree_ = treeVersion();
    }
    for (auto it = targetGroups_.rbegin(); it != targetGroups_.rend(); ++it) {
        Canvas& group = **it;
        const CanvasGroup::Effect above = FoldGroups(group);
        const Camera* camera = group.eventCamera();
        // Only the raycast targets, top-most first; a target's depth is its
        // place among all the group's graphics, as drawn.
        for (auto target = group.cachedTargets_.rbegin(); target != group.cachedTargets_.rend(); ++target) {
            const Canvas::CachedGraphic& entry = group.cachedGraphics_[static_cast<std::size_t>(*target)];
            Graphic* graphic = entry.graphic.Get();
            if (graphic == nullptr || !graphic->raycastTarget()) continue;
            if (!EffectOf(entry.group, above).blocksRaycasts) continue;
            if (!graphic->Raycast(screenPoint, camera)) continue;
            RaycastResult hit;
            hit.gameObject = &graphic->gameObject();
            hit.graphic = graphic;
            hit.canvas = &group;
            hit.sortingOrder = group.sortingOrder();
            hit.depth = *target;
            hit.screenPosition = screenPoint;
            hit.worldPosition = graphic->transform().position();
            out.push_back(hit);
        }
    }
}

Material& CanvasSystem::defaultMaterial() {
    if (!defaultMaterial_)
        defaultMaterial_ = std::make_unique<Material>("Default UI Material", "UI/Default");
    return *defaultMaterial_;
}

}  // namespace engine
