#pragma once
#include "platform/Prelude.h"

// Sizes its rectangle to the banner: round(min(dpi, 330) / 160 x 54) units
// high, keeping its width.
class BannerResizer : public Behaviour {
public:
    static int BannerHeight(float dpi);

    void Awake() override;
};
