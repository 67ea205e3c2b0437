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


// Walks one group's subtree back to front, folding canvas groups on the way.
void Walk(const Transform& node, const Canvas& group, CanvasGroup::Effect above,
          std::vector<UIDrawItem>& out, std::size_t first) {
    GameObject& go = node.gameObject();
    if (!go.activeSelf()) return;
    if (&node != &group.transform()) {
        if (const Canvas* nested = go.GetComponent<Canvas>()) {
            // A switched-off canvas hides its subtree; one that sorts on its
            // own is a group of its own.
            if (!nested->enabled() || nested->overrideSorting()) return;
        }
    }
    // Straight over the components: this runs for every element every frame.
    CanvasGroup::Effect effect = above;
    for (const auto& component : go.components()) {
        if (const auto* g = dynamic_cast<const CanvasGroup*>(component.get()))
            effect = g->Apply(effect);
    }
    for (const auto& component : go.components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic == nullptr || !graphic->isActiveAndEnabled()) continue;
        out.push_back(UIDrawItem{graphic, const_cast<Canvas*>(&group), effect.alpha,
                                 effect.blocksRaycasts, static_cast<int>(out.size() - first)});
    }
    for (const Transform* child : node.children()) Walk(*child, group, effect, out, first);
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
        if (const Canvas* above = t->gameObject().GetComponent<Canvas>();
            above != nullptr && !above->enabled()) {
            return false;
        }
    }
    return true;
}

const std::vector<Canvas*>& CanvasSystem::DrawGroups() const {
    std::vector<Canvas*>& groups = groups_;
    groups.clear();
    for (Canvas* canvas : canvases_) {
        if ((canvas->isRootCanvas() || canvas->overrideSorting()) && IsDrawn(*canvas))
            groups.push_back(canvas);
    }
    // canvases_ is in creation order, so a stable sort keeps it for ties. An
    // insertion sort in place: stable, no scratch buffer every frame, and a
    // scene has a handful of root canvases, mostly in order already.
    const auto before = [](const Canvas* a, const Canvas* b) {
        const int ra = ModeRank(*a), rb = ModeRank(*b);
        if (ra != rb) return ra < rb;
        return a->sortingOrder() < b->sortingOrder();
    };
    for (std::size_t i = 1; i < groups.size(); ++i) {
        Canvas* moving = groups[i];
        std::size_t j = i;
        for (; j > 0 && before(moving, groups[j - 1]); --j) groups[j] = groups[j - 1];
        groups[j] = moving;
    }
    return groups;
}

void CanvasSystem::CollectGraphics(Canvas& group, std::vector<UIDrawItem>& out) const {
    // Groups above the canvas count too; those on it and below fold in on the walk.
    CanvasGroup::Effect above;
    if (const Transform* parent = group.transform().parent())
        above = CanvasGroup::Gather(parent->gameObject());
    Walk(group.transform(), group, above, out, out.size());
}

void CanvasSystem::CollectDrawList(std::vector<UIDrawItem>& out) const {
    for (Canvas* group : DrawGroups()) CollectGraphics(*group, out);
}

void CanvasSystem::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& out) const {
    const std::vector<Canvas*>& groups = DrawGroups();
    std::vector<UIDrawItem>& items = scratch_;
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
        items.clear();
        CollectGraphics(**group, items);
        const Camera* camera = (*group)->eventCamera();
        for (auto item = items.rbegin(); item != items.rend(); ++item) {
            Graphic* graphic = item->graphic;
            if (!graphic->raycastTarget() || !item->blocksRaycasts) continue;
            if (!graphic->Raycast(screenPoint, camera)) continue;
            RaycastResult hit;
            hit.gameObject = &graphic->gameObject();
            hit.graphic = graphic;
            hit.canvas = *group;
            hit.sortingOrder = (*group)->sortingOrder();
            hit.depth = item->depth;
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
