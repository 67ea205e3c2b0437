/*
 * Assembles a minigame in the scene from the registered prefabs and returns raw pointers to its
 * three main components. The generator is created first, then the controller with the holder
 * instantiated under it, then the run's pieces are copied over from def. Settings go in last, once
 * each component they apply to exists.
 */
#include "content/minigame/MinigameRig.h"

#include "content/minigame/MinigamePrefabs.h"
#include "minigame/MinigameCharacterController.h"
#include "minigame/MinigameController.h"
#include "minigame/MinigameGenerator.h"
#include "minigame/MinigameSettings.h"

MinigameRig BuildMinigameRig(const MinigameRigDef& def) {
    // Has to come before the Prefab::Find calls, which look up the names it registers.
    RegisterMinigamePrefabs();
    MinigameRig rig;

    rig.generator = GameObject::Create("MinigameGenerator")->AddComponent<MinigameGenerator>();
    rig.generator->platform = Prefab::Find(kMinigameFloorPrefab);
    rig.generator->platformArea = Prefab::Find(kMinigameAreaPrefab);
    rig.generator->obstacle = Prefab::Find(kMinigameWallPrefab);

    GameObject* root = GameObject::Create("Minigame");
    rig.controller = root->AddComponent<MinigameController>();
    GameObject* holder = Instantiate(*Prefab::Find(kMinigameHolderPrefab), &root->transform());
    rig.steering = holder->GetComponent<MinigameCharacterController>();

    MinigameController& c = *rig.controller;
    c.characterHolder = &holder->transform();
    c.characterController = rig.steering;
    // Found by name, so both strings must match the children BuildHolder creates.
    c.mainStackObject = holder->transform().Find("MainStack");
    c.cameraFollowObject = holder->transform().Find("CameraFollow");
    c.generator = rig.generator;
    c.cameraBehaviour = def.cameraBehaviour;
    c.levelCompletedEvent = def.levelCompletedEvent;
    c.manT = def.manT;
    c.womanT = def.womanT;
    c.manAnim = def.manAnim;
    c.womanAnim = def.womanAnim;
    c.obstacleLayer.value = 1u << MinigameObstacleLayer();
    c.confettiParticle = Prefab::Find(kMinigameConfettiPrefab);

    // Without settings, the components keep the values they were constructed with.
    if (def.settings != nullptr) {
        def.settings->ApplyTo(*rig.generator);
        def.settings->ApplyTo(c);
        if (rig.steering != nullptr) def.settings->ApplyTo(*rig.steering);
    }
    return rig;
}
