/*
 * Keeps the holder hidden until SetPlayer is called, then turns on the one model picked by the
 * couple index.
 */
#include "arcade_idle/walker/ArcadeIdleCharacterBehaviour.h"

#include <string>

#include "common/variables/IntVariable.h"

void ArcadeIdleCharacterBehaviour::Start() {
    // A holder that starts inactive runs Start only when SetPlayer shows it.
    if (!shown_) gameObject().SetActive(false);
}

void ArcadeIdleCharacterBehaviour::SetPlayer() {
    shown_ = true;
    gameObject().SetActive(true);
    // All models go off first, so a repeated call after the index changed leaves no earlier model
    // on.
    for (const Ref<GameObject>& model : characters) {
        if (GameObject* go = model.Get()) go->SetActive(false);
    }
    const int index = activeCoupleIndex != nullptr ? activeCoupleIndex->Value() : 0;
    // With three models, index 3 is already out of range: the holder stays shown but wears no
    // model. Without an index variable skin 0 is used.
    if (index < 0 || index >= static_cast<int>(characters.size())) {
        Debug::LogWarning("No character model for couple skin " + std::to_string(index));
        return;
    }
    if (GameObject* go = characters[static_cast<std::size_t>(index)].Get()) go->SetActive(true);
}
