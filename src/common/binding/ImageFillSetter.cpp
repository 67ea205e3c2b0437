/*
 * Eases the shown fill towards a target: SetValue stores the target and enables the component, and
 * Update closes part of the gap each frame until it disables itself.
 */
#include "common/binding/ImageFillSetter.h"

#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/render/Shader.h"

namespace Ambergrid::UI {

void ImageFillSetter::Awake() {
    UIBinder::Awake();
    currentVal = targetVal = uiElement->fillAmount();
    if (mode == Mode::CustomShader) {
        mat = uiElement->material();
        hash = engine::Shader::PropertyToID(shaderKeyword);
    }
}

void ImageFillSetter::Update() {
    // With sharpness 30 and a 0.01 s frame the step is 0.3 of the remaining gap, so a move from 0
    // to 1 shows 0.3, then 0.51.
    currentVal = engine::Mathf::Lerp(currentVal, targetVal, engine::Time::deltaTime() * sharpness);
    if (mode == Mode::CustomShader) {
        if (mat != nullptr) mat->SetFloat(hash, currentVal);
    } else {
        uiElement->SetFillAmount(currentVal);
    }
    if (std::abs(currentVal - targetVal) < threshold) SetEnabled(false);
}

void ImageFillSetter::SetValue(float val) {
    targetVal = engine::Mathf::Clamp01(val / maxValue.Value());
    SetEnabled(true);
}

void ImageFillSetter::SetMaxValue(float val) {
    // Stored first because SetValue divides by it.
    maxValue.SetValue(val);
    SetValue(val);
}

}  // namespace Ambergrid::UI
