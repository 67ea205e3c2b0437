/*
 * Adds a UI test to the press and hold states of button 0, while a release is reported wherever it
 * happens.
 */
#include "common/input/InputUtility.h"

#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace Ambergrid::Utilities {

namespace {

bool NotOverUI() {
    const engine::EventSystem* events = engine::EventSystem::current();
    // The null test must stay first, since it guards the call on events.
    return events != nullptr && !events->IsPointerOverGameObject(0);
}

}  // namespace

bool InputUtility::GetMouseDown() {
    return engine::Input::GetMouseButtonDown(0) && NotOverUI();
}
bool InputUtility::GetMouseHold() {
    return engine::Input::GetMouseButton(0) && NotOverUI();
}
bool InputUtility::GetMouseUp() {
    return engine::Input::GetMouseButtonUp(0);
}

}  // namespace Ambergrid::Utilities
