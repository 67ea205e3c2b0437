/*
 * Shows the model whose position equals the active index, model 0 if no variable is set, and no
 * model when the index is out of range.
 */
#include "meta/naming/NameCharacterSelector.h"

void NameCharacterSelector::SetCharacter() {
    const int active = activeCharacterIndex != nullptr ? activeCharacterIndex->Value() : 0;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (characters[i] != nullptr) characters[i]->SetActive(static_cast<int>(i) == active);
    }
}
