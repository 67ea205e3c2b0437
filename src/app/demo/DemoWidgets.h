#pragma once

namespace demo {

// A panel of the UI controls in their states, for the "demo-ui" shot: toggles
// on and off, a focused input field with its caret, an enabled and a disabled
// button, linear and radial fills, and a half-dark full-screen fade on the
// top-most overlay canvas.
struct DemoWidgets {
    void Build() const;
};

}  // namespace demo
