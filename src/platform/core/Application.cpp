/*
 * Gives static access to the current engine's frame rate and quit flag, plus a version and data
 * path that exist without an engine.
 */
#include "platform/core/Application.h"

#include "platform/core/Engine.h"

#ifndef BILLFOLD_VERSION
// Used only when the build does not define the version itself.
#define BILLFOLD_VERSION "0.1.0"
#endif

namespace engine {

namespace {
std::string& DataPath() {
    // Built on first use, so other static initialisers can call it in any order.
    static std::string path;
    return path;
}
}  // namespace

int Application::targetFrameRate() {
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? engine->targetFrameRate() : -1;
}

void Application::SetTargetFrameRate(int fps) { Engine::Current().SetTargetFrameRate(fps); }

bool Application::isPlaying() { return Engine::TryCurrent() != nullptr; }

void Application::Quit() {
    // Without an engine the request is simply dropped.
    if (Engine* engine = Engine::TryCurrent()) engine->RequestQuit();
}

bool Application::quitRequested() {
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr && engine->quitRequested();
}

const std::string& Application::version() {
    static const std::string version = BILLFOLD_VERSION;
    return version;
}

const std::string& Application::persistentDataPath() { return DataPath(); }

void Application::SetPersistentDataPath(std::string path) { DataPath() = std::move(path); }

}  // namespace engine
