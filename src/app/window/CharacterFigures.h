#pragma once
#include <array>
#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace engine {
class Animator;
class Material;
}  // namespace engine

namespace engine::frontend {

// What a figure is doing, read from its animator each frame.
struct FigurePose {
    enum class Motion { Stand, Run, Stumble, Wave, Dance, Cheer, Walk, Lift, Carry, CarryStand };
    Motion motion = Motion::Stand;
    float phase = 0.0f;        // seconds into the motion, for cycles
    float cycle = 0.6f;        // seconds per step cycle
    float progress = 0.0f;     // 0..1 through a one-shot motion (stumble, lift)
    float throwWeight = 0.0f;  // 0..1: the inner arm's throw over the rest
    float throwProgress = 0.0f;
};

// The couple drawn from primitives: legs, body, arms, head and each skin's
// hair or hat in its colours, posed from the animator (run cycle, throw,
// stumble, idle variants, walking and carrying). The game's models are single
// capsules per skin; the front end draws a figure in their place.
class CharacterFigures {
public:
    static constexpr int kSkins = 6;

    // What sets one couple apart besides the shirt (the skin's own colour).
    enum HairStyle { kShort, kLong, kPonytail, kCap, kTopHat, kBun, kCowboy, kCrown, kBob };
    struct LookColours {
        Color legs;
        Color hair;
        Color accent;  // hats, bows, crowns
        int manHair;
        int womanHair;
    };
    static const LookColours& LookOf(int skin);
    static constexpr Color kSkinTone{0.98f, 0.80f, 0.66f, 1.0f};

    struct Part {
        PrimitiveMesh mesh;
        const Material* material;  // null: the model's own material (the shirt, the skin's colour)
        Matrix4x4 model;
    };

    CharacterFigures();
    ~CharacterFigures();

    // Appends the parts of one figure standing at `feet` (its origin at the
    // feet, +z ahead, +y up, 2 units tall at scale 1). `inner` is the side
    // (-1 left, +1 right) its stack hand reaches towards.
    void Emit(int skin, bool woman, float inner, const FigurePose& pose, const Matrix4x4& feet, std::vector<Part>& out) const;

    // The pose of the runner's controller ("Idle", "Run", "Stumble"; the
    // "Throw" layer) or of the walker's ("Idle", "WalkToSafe", "Lift",
    // "CarryWalk", "CarryStand").
    static FigurePose PoseOf(const Animator& animator);

private:
    struct Look {
        const Material* shirt;
        const Material* legs;
        const Material* hair;
        const Material* accent;
        int manHair;    // styles below
        int womanHair;
    };
    const Material* Own(Color color);
    void Hair(int style, const Look& look, const Matrix4x4& head, std::vector<Part>& out) const;

    std::vector<std::unique_ptr<Material>> materials_;
    const Material* skinTone_ = nullptr;
    const Material* shoes_ = nullptr;
    const Material* eyes_ = nullptr;
    std::array<Look, kSkins> looks_{};
};

}  // namespace engine::frontend
