#pragma once
#include <vector>

#include "common/modules/SingletonBehaviour.h"
#include "platform/Prelude.h"

// Shows the backdrop behind the banner while a banner is up. Survives scene loads.
class BannerBGEnabler : public Ambergrid::Singletons::SingletonBehaviour<BannerBGEnabler> {
public:
    Ref<GameObject> bg;

    void Awake() override;

private:
    void SetBackdrop(bool shown, const char* message);

    std::vector<ScopedConnection> connections_;
};
