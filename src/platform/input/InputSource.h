#pragma once
#include "platform/input/InputFrame.h"

namespace engine {

// Where input comes from: SDL events in the window, a VirtualInput in tests
// and autoplay. Poll appends what happened since the last call.
class InputSource {
public:
    virtual ~InputSource();
    virtual void Poll(InputFrame& frame) = 0;
};

}  // namespace engine
