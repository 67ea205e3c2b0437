#pragma once
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: a name, its build index and the root objects in it. Objects
// themselves are owned by the engine; a scene only groups them.
class Scene {
public:
    Scene(std::string name, int buildIndex, int handle) : name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const;

private:
    friend class Engine;
    std::string name_;
    int buildIndex_;
    int handle_;
    bool loaded_ = true;
};

}  // namespace engine
