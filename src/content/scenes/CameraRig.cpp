/*
 * Turns one table of views into virtual cameras that follow the couple or one of its characters,
 * and ties each to an animator state. The state's name is the link: the controller and the
 * switcher's instructions both take it from StateNameOf, so changing the animator's state changes
 * the live view. The animator, switcher, culling and behaviour share the root object, while the
 * cameras are its children.
 */
#include "content/scenes/CameraRig.h"

#include "content/GameLayers.h"
#include "platform/animator/Animator.h"
#include "platform/animator/AnimatorController.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/StateDrivenCamera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/render/Camera.h"
#include "run/movement/CameraBehaviour.h"
#include "run/movement/LayerCullDistances.h"

namespace {

struct ViewDef {
    MyVCam cam;
    int target;  // 0 the couple, -1 the left character, 1 the right one
    // Both offsets start from the same target. For Main the camera is 9 up and 11 back and aims at
    // a point 1 up and 9 ahead, so it looks down 8 units over 20, about 22 degrees.
    Vector3 followOffset;
    Vector3 lookAtOffset;
    float fov;
};

// Behind and above the couple while running; higher for the finish; in
// front of the couple, facing back, while it is being named.
constexpr ViewDef kViews[] = {
    {MyVCam::Main, 0, {0.0f, 9.0f, -11.0f}, {0.0f, 1.0f, 9.0f}, 60.0f},
    {MyVCam::FinalCam, 0, {0.0f, 13.0f, -13.0f}, {0.0f, 0.0f, 4.0f}, 60.0f},
    {MyVCam::StartCam, 0, {0.0f, 6.0f, -9.0f}, {0.0f, 2.0f, 4.0f}, 55.0f},
    {MyVCam::NameCam, 0, {0.0f, 2.5f, 7.0f}, {0.0f, 1.5f, 0.0f}, 50.0f},
    {MyVCam::LeftNameCam, -1, {0.0f, 2.0f, 3.5f}, {0.0f, 1.4f, 0.0f}, 45.0f},
    {MyVCam::RightNameCam, 1, {0.0f, 2.0f, 3.5f}, {0.0f, 1.4f, 0.0f}, 45.0f},
};

}  // namespace

void RegisterCameraRigController() {
    // Controllers are found by name, so a level scene built again reuses the one already
    // registered.
    if (engine::AnimatorController::Find(kCameraRigController) != nullptr) return;
    engine::AnimatorController controller{std::string(kCameraRigController)};
    controller.AddLayer("Base Layer");
    // The first state is the default: the scene opens on the start view.
    for (MyVCam cam : {MyVCam::StartCam, MyVCam::Main, MyVCam::FinalCam, MyVCam::NameCam, MyVCam::LeftNameCam,
                       MyVCam::RightNameCam}) {
        engine::AnimatorState state;
        state.name = std::string(StateNameOf(cam));
        controller.AddState(0, state);
    }
    engine::AnimatorController::Register(std::move(controller));
}

CameraRig BuildCameraRig(const CameraRigDef& def) {
    RegisterCameraRigController();
    CameraRig rig;
    GameObject* root = GameObject::Create("CameraRig");
    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(engine::AnimatorController::Find(kCameraRigController));
    rig.switcher = root->AddComponent<engine::StateDrivenCamera>();
    rig.switcher->animator = animator;

    for (const ViewDef& view : kViews) {
        const std::string_view name = StateNameOf(view.cam);
        auto* v = GameObject::Create(name, &root->transform())->AddComponent<engine::VirtualCamera>();
        // Negative picks the left character, positive the right, and zero the couple.
        Transform* target = view.target < 0 ? def.leftCharacter : view.target > 0 ? def.rightCharacter : def.couple;
        v->follow = target;
        v->followOffset = view.followOffset;
        v->lookAt = target;
        v->lookAtOffset = view.lookAtOffset;
        v->fieldOfView = view.fov;
        rig.switcher->instructions.push_back({std::string(name), v});
        // The slot is the enum's own value, not the row in kViews, so rows may be reordered, but
        // each value must stay below kViewCount.
        rig.views[static_cast<std::size_t>(view.cam)] = v;
    }

    GameObject* main = GameObject::Create("Main Camera", &root->transform());
    main->SetTag("MainCamera");
    rig.mainCam = main->AddComponent<engine::Camera>();
    rig.brain = main->AddComponent<engine::CameraBrain>();

    // Money and track clutter far ahead is not worth drawing.
    auto* cull = root->AddComponent<LayerCullDistances>();
    cull->cam = rig.mainCam;
    LayerCullData far;
    // Each layer number becomes one bit of the mask, so a single entry gives both layers the same
    // 150 unit limit.
    far.layers.value = (1u << content::layers::kMoney) | (1u << content::layers::kTrack);
    far.distance = 150.0f;
    cull->data.push_back(far);

    rig.behaviour = root->AddComponent<CameraBehaviour>();
    rig.behaviour->mainCam = rig.mainCam;
    rig.behaviour->brain = rig.brain;
    rig.behaviour->animator = animator;
    return rig;
}
