#pragma once

#include <string_view>

// The camera rig's views; the rig animator has one state named like each value.
enum class MyVCam : int { Main = 0, FinalCam, StartCam, NameCam, LeftNameCam, RightNameCam };

// The animator state that activates the view.
constexpr std::string_view StateNameOf(MyVCam cam) {
    switch (cam) {
        case MyVCam::Main: return "Main";
        case MyVCam::FinalCam: return "FinalCam";
        case MyVCam::StartCam: return "StartCam";
        case MyVCam::NameCam: return "NameCam";
        case MyVCam::LeftNameCam: return "LeftNameCam";
        case MyVCam::RightNameCam: return "RightNameCam";
    }
    return "Main";
}
