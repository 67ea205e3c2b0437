#pragma once
#include <string>

namespace engine {

class Application {
public:
    static int targetFrameRate();  // -1: the platform default (vsync)
    static void SetTargetFrameRate(int fps);
    static bool isPlaying();  // an engine is running
    static void Quit();       // the front end or runner leaves after this frame
    static bool quitRequested();
    static const std::string& version();
    // Where the game keeps its logs and files (--data-dir).
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);
};

}  // namespace engine
