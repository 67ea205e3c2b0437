/*
 * Builds each tween from a getter and a setter lambda around one material or camera and hands them
 * to To with that object as the target. The lambdas hold its plain address, so it must stay in
 * place for as long as the tween can call them.
 */
#include "platform/tween/RenderTweens.h"

#include "platform/render/Shader.h"

namespace engine::Tween {

TweenHandle Color(Material& material, engine::Color end, float duration) {
    return To(
        material, [m = &material] { return m->color(); },
        [m = &material](engine::Color c) { m->SetColor(c); }, end, duration);
}

TweenHandle Color(Material& material, std::string_view property, engine::Color end,
                  float duration) {
    // Written by id in the loop; the name is set once so the front end can find it.
    if (!material.HasProperty(property)) material.SetColor(property, material.GetColor(property));
    // Resolved once here, so the lambdas capture no view of the caller's string.
    const int id = Shader::PropertyToID(property);
    return To(
        material, [m = &material, id] { return m->GetColor(id); },
        [m = &material, id](engine::Color c) { m->SetColor(id, c); }, end, duration);
}

// Each write rereads the colour and replaces only its alpha, so red, green and blue changes made
// meanwhile are kept.
TweenHandle Fade(Material& material, float endAlpha, float duration) {
    return To(
        material, [m = &material] { return m->color().a; },
        [m = &material](float a) { m->SetColor(m->color().WithAlpha(a)); }, endAlpha, duration);
}

TweenHandle Float(Material& material, std::string_view property, float end, float duration) {
    // Writes the property's current value back under its name before the tween switches to the id.
    if (!material.HasProperty(property)) material.SetFloat(property, material.GetFloat(property));
    const int id = Shader::PropertyToID(property);
    return To(
        material, [m = &material, id] { return m->GetFloat(id); },
        [m = &material, id](float v) { m->SetFloat(id, v); }, end, duration);
}

TweenHandle FieldOfView(Camera& camera, float end, float duration) {
    return To(
        camera, [c = &camera] { return c->fieldOfView(); },
        [c = &camera](float v) { c->SetFieldOfView(v); }, end, duration);
}

}  // namespace engine::Tween
