#pragma once

#include <functional>

#include "platform/Prelude.h"
#include "platform/tween/TweenHandle.h"

namespace Ambergrid::Variables {
class IntVariable;
}
namespace engine {
class RectTransform;
class Text;
}
class CanvasHandler;
class GameManager;

// The wallet: the persistent "Dollars" balance and the counter that shows it,
// with the banknote and key icons that fly to their counters.
class CollectibleUIHandler : public Behaviour {
public:
    static constexpr const char* kDollarsKey = "Dollars";
    static constexpr float kIconFlight = 0.75f;
    static constexpr float kIconInterval = 0.1f;
    static constexpr float kMoneyIconScale = 0.5f;
    static constexpr float kKeyIconScale = 0.3f;
    static constexpr float kKeyBarReturnDelay = 0.5f;
    static constexpr float kShakeDuration = 0.2f;

    Ref<CanvasHandler> canvasHandler;
    PrefabRef moneyIconTemplate = nullptr;
    Ref<Transform> moneyParent;
    Ref<engine::RectTransform> moneyTarget;
    Ref<Transform> moneyTr;
    Ref<engine::Text> moneyText;
    PrefabRef keyImage = nullptr;
    // "ChestKeyCount"; looked up by name on first use when the scene does not wire it.
    Ambergrid::Variables::IntVariable* keyCount = nullptr;
    Ref<Transform> keyParent;
    // The counter shake in progress; inert when idle.
    engine::TweenHandle dollarShakeTween;
    // The last balance read or written; the store decides.
    int totalDollars = 0;

    void Start() override;
    void Update() override;

    // The stored balance (0 without an entry).
    int TotalDollars();
    void SetTotalDollars(int value);

    // The one way to credit (or, negative, to spend) money.
    void UpdateDollar(int amount);
    void UpdateDollarUI();
    // Credits at once, then flies `repetation` banknote icons from a screen point.
    void EarnDollars(Vector3 position, int amount, int repetation);
    void CollectKey(Vector3 position);

private:
    using Action = std::function<void()>;

    void SpawnUI(PrefabRef image, Vector3 pos, Vector2 targetPos, float scaleFactor, Transform* parent, Action updateUI);

    Ref<GameManager> gameManager_;
};
