/*
 * Shows one of two children at a time in an endless routine, which waits before its first switch,
 * so the scene's own setup stands until then.
 */
#include "run/gates/DiscoDoor.h"

void DiscoDoor::Start() {
    switchDoor = false;
    StartRoutine(Flip());
}

Routine DiscoDoor::Flip() {
    for (;;) {
        co_await Seconds{time};
        Transform& t = transform();
        if (t.childCount() >= 2) {
            t.GetChild(0)->gameObject().SetActive(switchDoor);
            t.GetChild(1)->gameObject().SetActive(!switchDoor);
        }
        switchDoor = !switchDoor;
    }
}
