#pragma once
#include "platform/core/Math.h"

namespace engine {

class Canvas;
class Collider;
class GameObject;
class Graphic;

// One hit of a pointer ray: a UI graphic (with its canvas) or a 3D collider.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;    // UI hits
    Canvas* canvas = nullptr;      // the canvas group that drew it
    Collider* collider = nullptr;  // 3D hits
    float distance = 0.0f;         // along the camera ray, 3D hits
    int sortingOrder = 0;
    int depth = 0;  // draw position within its canvas; higher is on top
    Vector2 screenPosition{0.0f, 0.0f};
    Vector3 worldPosition{0.0f};
    Vector3 worldNormal{0.0f};

    bool isValid() const { return gameObject != nullptr; }
};

enum class PointerButton { Left, Right, Middle };

// What a pointer callback is told. The object pointers are valid for the call
// only; remember them with a Ref.
struct PointerEventData {
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vector2 position{0.0f, 0.0f};           // pixels, origin bottom-left
    Vector2 pressPosition{0.0f, 0.0f};      // where the current press began
    Vector2 delta{0.0f, 0.0f};              // movement since the last frame
    GameObject* pointerEnter = nullptr;     // object under the pointer
    GameObject* pointerPress = nullptr;     // object that took the press
    GameObject* rawPointerPress = nullptr;  // object hit by the press, handler or not
    GameObject* pointerDrag = nullptr;      // object being dragged
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool eligibleForClick = false;
    bool dragging = false;
    int clickCount = 0;
    float clickTime = 0.0f;  // unscaled time of the last click
};

}  // namespace engine
