#include "run/track/FinalItem.h"

#include "run/state/GameManager.h"

void FinalItem::Start() {
    GameManager* gm = GameManager::Instance();
    const int index = gm != nullptr ? gm->ItemBought() : 0;
    Transform& t = transform();
    // A stored index with no child to show leaves the decoration as authored.
    if (index < 0 || index >= t.childCount()) return;
    t.GetChild(index)->gameObject().SetActive(true);
}
