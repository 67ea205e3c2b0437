#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::frontend {

struct ShotProgress;

// A named moment of the game to look at as a picture: how to build it in a
// fresh engine and how many frames (at 60 Hz on the virtual clock) to run
// before the picture is taken.
struct Shot {
    std::string name;
    std::string description;
    int frames = 60;
    // Runs inside a build scope of the new engine, after the front end is attached.
    std::function<void()> build;
    // Shots that play the game to their moment say when they are there; the
    // picture is the frame after it, and `frames` is how long they may take.
    std::shared_ptr<ShotProgress> progress;
};

// The shots the executable knows, by name. Built by BuiltIn(), where every
// area of the game adds its own: the test scenes (demo, demo-ui, ad) and the
// moments of the game itself (GameShots).
class ShotRegistry {
public:
    // False (and nothing added) when the name is taken.
    bool Add(Shot shot);
    const Shot* Find(const std::string& name) const;
    std::vector<std::string> names() const;

    static ShotRegistry BuiltIn();

private:
    std::vector<Shot> shots_;
};

}  // namespace engine::frontend
