#pragma once
#include <string>

#include "common/binding/UIBinder.h"
#include "common/variables/FloatReference.h"
#include "platform/data/EnumTable.h"
#include "platform/render/Material.h"
#include "platform/ui/Image.h"

namespace Ambergrid::UI {

// A progress bar: SetValue moves the image's fill (or a material property)
// smoothly towards value / maxValue, and the component switches itself off
// once it has arrived.
class ImageFillSetter : public UIBinder<engine::Image> {
public:
    enum class Mode { DefaultFill = 0, CustomShader = 1 };

    // Closer than this to the target counts as arrived.
    static constexpr float threshold = 0.001f;

    Variables::FloatReference maxValue;
    float sharpness = 30.0f;
    Mode mode = Mode::DefaultFill;
    std::string shaderKeyword = "_Fill";
    float currentVal = 0.0f;
    float targetVal = 0.0f;
    engine::Material* mat = nullptr;
    int hash = 0;

    BILLFOLD_REFLECT_DERIVED(ImageFillSetter, UIBinder, maxValue, sharpness, mode, shaderKeyword)

    float CurrentVal() const { return currentVal; }

    // Starts from the image's current fill.
    void Awake() override;
    void Update() override;

    // Target value / maxValue, clamped to 0..1; switches the component on.
    void SetValue(float val);
    // A new maximum, and the bar heads for full.
    void SetMaxValue(float val);
};

BILLFOLD_ENUM(ImageFillSetter::Mode, DefaultFill, CustomShader)

}  // namespace Ambergrid::UI
