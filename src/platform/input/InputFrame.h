#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"

namespace engine {

// Raw input gathered by a source since the last frame, in the order it
// happened. Positions are pixels with the origin at the bottom-left, y up.
struct InputFrame {
    struct MouseEvent {
        enum class Type { Move, Down, Up };
        Type type = Type::Move;
        int button = 0;
        Vector2 position{0.0f, 0.0f};
    };
    struct TouchEvent {
        enum class Type { Down, Move, Up, Cancel };
        Type type = Type::Down;
        int fingerId = 0;
        Vector2 position{0.0f, 0.0f};
    };
    struct KeyEvent {
        KeyCode key = KeyCode::None;
        bool down = true;
    };
    struct ScreenMetrics {
        int width = 540;
        int height = 960;
        float dpi = 160.0f;
    };

    std::vector<MouseEvent> mouse;
    std::vector<TouchEvent> touches;
    std::vector<KeyEvent> keys;
    std::string text;                     // typed text (UTF-8)
    std::optional<ScreenMetrics> screen;  // set when the screen changed
    std::optional<bool> touchSupported;   // set when known or changed

    void Clear() {
        mouse.clear();
        touches.clear();
        keys.clear();
        text.clear();
        screen.reset();
        touchSupported.reset();
    }
};

}  // namespace engine
