#include "run/level/CSInitializer.h"

#include "common/variables/IntVariable.h"
#include "common/variables/Variable.h"
#include "services/LevelCounter.h"

using Ambergrid::Variables::Variable;

void CSInitializer::Awake() {
    if (!SetupInstance(false)) return;
    Application::SetTargetFrameRate(60);
    Variable::Initialize();
    Object::DontDestroyOnLoad(&gameObject());
    // The level counter is the one record of the level number (the stored
    // "Level" is never written), so the session starts where the counter stands.
    if (sessionFirstLevel != nullptr) sessionFirstLevel->SetValue(LevelCounter::Current());
    Variable::SavePrefs();
    sceneLoaded_ = SceneManager::sceneLoaded().Connect([](Scene&) { Variable::SavePrefs(); });
}
