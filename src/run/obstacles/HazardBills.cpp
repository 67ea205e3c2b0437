#include "run/obstacles/HazardBills.h"

#include "common/conditionals/Conditional.h"
#include "common/pooling/Pooler.h"
#include "platform/physics/Collider.h"
#include "platform/tween/TransformTweens.h"
#include "run/stack/Stack.h"
#include "run/state/GameManager.h"

namespace {

// Removes `bill` from `list` when it rests there; its own index is checked
// first, so a bill whose index is current costs no search.
bool RemoveFrom(StackHandler::HandList& list, Stack& bill) {
    const Ref<Stack> ref(&bill);
    const auto size = static_cast<int>(list.size());
    if (bill.stackIndex >= 0 && bill.stackIndex < size && list[static_cast<std::size_t>(bill.stackIndex)] == ref) {
        list.erase(list.begin() + bill.stackIndex);
        return true;
    }
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (*it == ref) {
            list.erase(it);
            return true;
        }
    }
    return false;
}

void ReturnToPool(const Ref<GameObject>& go) {
    GameObject* obj = go.Get();
    if (obj == nullptr) return;
    if (Pooler* pool = Pooler::Instance()) pool->ReturnObject(obj);
}

}  // namespace

Stack* HazardBills::BillOf(const engine::Collider& other) {
    auto* bill = other.gameObject().GetComponent<Stack>();
    return bill != nullptr && !bill->isHided ? bill : nullptr;
}

void HazardBills::Take(Stack& bill, int side, BillExit exit, Vector3 sink) {
    GameManager* gm = GameManager::Instance();
    if (!bill.hasPath) {
        // A bill resting in the other hand still has to leave the list it is in,
        // or it would be counted again when it goes back to the pool.
        for (int s : {side, -side}) {
            if (RemoveFrom(StackHandler::HandListOf(s), bill)) {
                if (gm != nullptr) gm->SetCountOf(s, gm->CountOf(s) - 1);
                break;
            }
        }
    }
    Release(bill, exit, sink);
}

void HazardBills::TakeTop(int side, int count, BillExit exit) {
    GameManager* gm = GameManager::Instance();
    StackHandler::HandList& list = StackHandler::HandListOf(side);
    for (int i = 0; i < count && !list.empty(); ++i) {
        Stack* bill = list.back().Get();
        list.pop_back();
        if (gm != nullptr) gm->SetCountOf(side, gm->CountOf(side) - 1);
        if (bill != nullptr) Release(*bill, exit, Vec3::zero);
        else if (gm != nullptr) --gm->totalCount;
    }
}

void HazardBills::Release(Stack& bill, BillExit exit, Vector3 sink) {
    if (GameManager* gm = GameManager::Instance()) --gm->totalCount;
    bill.OnHide();
    Animate(bill, exit, sink);
}

void HazardBills::ReArrangeLater(int side, const Object& owner) {
    const PlayerChar hand = side < 0 ? PlayerChar::Left : PlayerChar::Right;
    Ambergrid::Modules::Conditional::WaitFrames(2)
        .Do([hand] {
            if (GameManager* gm = GameManager::Instance()) gm->ReArrangeStacks(hand);
        })
        .OwnedBy(&owner);
}

void HazardBills::Animate(Stack& bill, BillExit exit, Vector3 sink) {
    Transform& t = bill.transform();
    // Off the couple's holder: the bill flies off where it was hit, not along with the run.
    t.SetParent(nullptr, true);
    const Ref<GameObject> go(&bill.gameObject());
    switch (exit) {
    case BillExit::Scatter:
        engine::Tween::Move(t, t.position() + 10.0f * Random::onUnitSphere(), 0.5f).OnComplete([go] { ReturnToPool(go); });
        engine::Tween::RotateQuaternion(t, Random::rotationUniform(), 0.5f);
        break;
    case BillExit::Suction:
        engine::Tween::Move(t, sink, Random::Range(0.4f, 1.0f)).OnComplete([go] { ReturnToPool(go); });
        break;
    case BillExit::BlowAway: {
        const float duration = Random::Range(0.3f, 0.6f);
        const float frequency = Random::Range(0.3f, 1.0f);
        engine::Tween::RotateQuaternion(t, Random::rotationUniform(), duration);
        engine::Tween::Spiral(t, duration, Vec3::up, engine::SpiralMode::Expand, 1.0f, frequency, 10.0f)
            .OnComplete([go] { ReturnToPool(go); });
        break;
    }
    }
}
