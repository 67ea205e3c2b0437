#pragma once

struct SwipeEventArgs {
    int swipe = 0;  // the new swipe: -1 or +1
};
