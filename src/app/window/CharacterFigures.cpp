/*
 * Builds simple human figures out of boxes, spheres, cylinders and capsules. PoseOf turns an
 * animator's state into a FigurePose; Emit turns that pose into joint angles and appends one Part
 * per primitive, leaving the head's hair or hat to Hair. The constructor makes the materials those
 * parts point to, so the parts must not outlive this object. Angles are in degrees, and matrix
 * products read right to left: a primitive is scaled first, then placed at its joint, and last
 * moved into the caller's feet frame.
 */
#include "app/window/CharacterFigures.h"

#include <cmath>

#include "platform/animator/Animator.h"
#include "platform/render/Material.h"

namespace engine::frontend {

namespace {

constexpr float kPi = 3.14159265f;

using LookDef = CharacterFigures::LookColours;
using enum CharacterFigures::HairStyle;

// Six couples, told apart by their heads as much as by their shirts (the
// shirt is the skin's own colour, from the model's material).
constexpr std::array<LookDef, CharacterFigures::kSkins> kLooks{{
    {{0.22f, 0.32f, 0.55f, 1.0f}, {0.40f, 0.24f, 0.12f, 1.0f}, {0.40f, 0.24f, 0.12f, 1.0f}, kShort, kLong},
    {{0.25f, 0.25f, 0.30f, 1.0f}, {0.95f, 0.82f, 0.45f, 1.0f}, {0.90f, 0.20f, 0.20f, 1.0f}, kCap, kPonytail},
    {{0.12f, 0.12f, 0.16f, 1.0f}, {0.10f, 0.08f, 0.08f, 1.0f}, {0.08f, 0.08f, 0.10f, 1.0f}, kTopHat, kBob},
    {{0.55f, 0.42f, 0.28f, 1.0f}, {0.80f, 0.30f, 0.12f, 1.0f}, {0.20f, 0.50f, 0.25f, 1.0f}, kShort, kBun},
    {{0.35f, 0.22f, 0.12f, 1.0f}, {0.95f, 0.55f, 0.70f, 1.0f}, {0.55f, 0.33f, 0.15f, 1.0f}, kCowboy, kLong},
    {{0.90f, 0.90f, 0.92f, 1.0f}, {0.92f, 0.92f, 0.95f, 1.0f}, {1.00f, 0.80f, 0.15f, 1.0f}, kCrown, kBun},
}};

// Hashed once at start-up, so PoseOf compares integers instead of strings. The names must match
// the controllers' states exactly, since an unmatched state is drawn as standing.
const int kIdle = Animator::StringToHash("Idle");
const int kRun = Animator::StringToHash("Run");
const int kStumble = Animator::StringToHash("Stumble");
const int kThrow = Animator::StringToHash("Throw");
const int kJump = Animator::StringToHash("Jump");
const int kWalkToSafe = Animator::StringToHash("WalkToSafe");
const int kLift = Animator::StringToHash("Lift");
const int kCarryWalk = Animator::StringToHash("CarryWalk");
const int kCarryStand = Animator::StringToHash("CarryStand");
const int kIdleIndex = Animator::StringToHash("IdleIndex");

Matrix4x4 Translate(Vector3 v) { return glm::translate(Matrix4x4(1.0f), v); }
Matrix4x4 Scale(Vector3 v) { return glm::scale(Matrix4x4(1.0f), v); }
Matrix4x4 RotX(float degrees) { return glm::rotate(Matrix4x4(1.0f), glm::radians(degrees), Vector3{1.0f, 0.0f, 0.0f}); }
Matrix4x4 RotY(float degrees) { return glm::rotate(Matrix4x4(1.0f), glm::radians(degrees), Vector3{0.0f, 1.0f, 0.0f}); }
Matrix4x4 RotZ(float degrees) { return glm::rotate(Matrix4x4(1.0f), glm::radians(degrees), Vector3{0.0f, 0.0f, 1.0f}); }

// A limb hanging from `pivot`, swung forward by `forward` degrees (towards
// +z) and out to its side by `out` degrees; `size` is its box.
Matrix4x4 Limb(const Matrix4x4& frame, Vector3 pivot, float forward, float out, float side, Vector3 size) {
    // The box is scaled, then dropped by half its length so that its top sits on the pivot, and
    // then swung and spread. The swing is negated because a positive turn about x carries a
    // hanging limb towards -z. With side -1 on the left and +1 on the right, the same spread opens
    // both limbs outwards.
    return frame * Translate(pivot) * RotZ(out * side) * RotX(-forward) * Translate({0.0f, -size.y * 0.5f, 0.0f}) *
           Scale(size);
}

// Follows the same turns as Limb for a point `length` below the pivot, so the two must change
// together or hands and shoes come away from their limbs.
Vector3 LimbEnd(const Matrix4x4& frame, Vector3 pivot, float forward, float out, float side, float length) {
    return Vector3(frame * Translate(pivot) * RotZ(out * side) * RotX(-forward) * Vector4{0.0f, -length, 0.0f, 1.0f});
}

}  // namespace

// The second modulo brings negative skins into range: -1 gives -1, then 5, and 7 gives 1.
const CharacterFigures::LookColours& CharacterFigures::LookOf(int skin) {
    return kLooks[static_cast<std::size_t>(((skin % kSkins) + kSkins) % kSkins)];
}

// Makes one material per colour up front, so Emit can stay const and the man and woman of a couple
// share theirs.
CharacterFigures::CharacterFigures() {
    skinTone_ = Own(kSkinTone);
    shoes_ = Own({0.15f, 0.13f, 0.12f, 1.0f});
    eyes_ = Own({0.10f, 0.08f, 0.08f, 1.0f});
    for (int i = 0; i < kSkins; ++i) {
        const LookDef& def = kLooks[static_cast<std::size_t>(i)];
        Look& look = looks_[static_cast<std::size_t>(i)];
        look.legs = Own(def.legs);
        look.hair = Own(def.hair);
        look.accent = Own(def.accent);
        look.manHair = def.manHair;
        look.womanHair = def.womanHair;
    }
}

// Defined here because the header only forward-declares Material, and destroying the unique_ptrs
// needs the complete type.
CharacterFigures::~CharacterFigures() = default;

// The vector holds pointers, so the raw pointer returned here stays valid when materials_ grows.
const Material* CharacterFigures::Own(Color color) {
    auto material = std::make_unique<Material>("Figure", "Standard");
    material->SetColor(color);
    materials_.push_back(std::move(material));
    return materials_.back().get();
}

// Layer 0 decides the motion and layer 1, where there is one, lays a throw over it. An animator
// without layers, or in a state not listed here, keeps the default Stand.
FigurePose CharacterFigures::PoseOf(const Animator& animator) {
    FigurePose pose;
    if (animator.layerCount() == 0) return pose;
    const AnimatorStateInfo base = animator.GetCurrentAnimatorStateInfo(0);
    const float t = base.normalizedTime;
    // A state without a length counts as one second long, which keeps the cycle that Emit divides
    // by above zero.
    const float length = base.length > 0.0f ? base.length : 1.0f;
    // The time is left unclamped so that loops carry on, while progress stops at 1 for one-shot
    // motions. At t = 2.25 and a length of 0.6, phase is 1.35 s and progress is 1; Emit divides
    // back to 2.25 turns, a quarter into the third cycle.
    pose.phase = t * length;
    pose.cycle = length;
    pose.progress = std::fmin(1.0f, std::fmax(0.0f, t));
    const int state = base.shortNameHash;
    if (state == kRun) {
        pose.motion = FigurePose::Motion::Run;
    } else if (state == kStumble) {
        pose.motion = FigurePose::Motion::Stumble;
    } else if (state == kJump) {
        pose.motion = FigurePose::Motion::Cheer;  // arms up for the hop
    } else if (state == kIdle) {
        // The runner's idle variants: standing, a wave, a dance, a cheer.
        const int variant = animator.HasParameter(kIdleIndex) ? animator.GetInteger(kIdleIndex) : 0;
        // A missing parameter reads as 0, and it and any value outside 1 to 3 mean standing.
        pose.motion = variant == 1   ? FigurePose::Motion::Wave
                      : variant == 2 ? FigurePose::Motion::Dance
                      : variant == 3 ? FigurePose::Motion::Cheer
                                     : FigurePose::Motion::Stand;
    } else if (state == kWalkToSafe) {
        pose.motion = FigurePose::Motion::Walk;
    } else if (state == kLift) {
        pose.motion = FigurePose::Motion::Lift;
    } else if (state == kCarryWalk) {
        pose.motion = FigurePose::Motion::Carry;
    } else if (state == kCarryStand) {
        pose.motion = FigurePose::Motion::CarryStand;
    }
    if (animator.layerCount() > 1) {
        const AnimatorStateInfo arms = animator.GetCurrentAnimatorStateInfo(1);
        if (arms.shortNameHash == kThrow) {
            pose.throwWeight = 1.0f;
            pose.throwProgress = std::fmin(1.0f, std::fmax(0.0f, arms.normalizedTime));
        }
    }
    return pose;
}

// Settles all the angles first and then appends the parts. The order of the angle steps matters:
// the motion sets a base, the inner arm and carrying replace parts of it, and the throw blends
// from whatever they left. Nothing is cleared from `out`, so one vector can gather several
// figures.
void CharacterFigures::Emit(int skin, bool woman, float inner, const FigurePose& pose, const Matrix4x4& feet,
                            std::vector<Part>& out) const {
    const Look& look = looks_[static_cast<std::size_t>(((skin % kSkins) + kSkins) % kSkins)];
    using Motion = FigurePose::Motion;
    // One cycle is one full turn. A quarter of the way through, s is 1 and c is 0, so a running
    // figure has its left leg 38 degrees forward, its right leg 38 degrees back and its body at
    // the lowest point.
    const float s = std::sin(pose.cycle > 0.0f ? pose.phase / pose.cycle * 2.0f * kPi : 0.0f);
    const float c = std::cos(pose.cycle > 0.0f ? pose.phase / pose.cycle * 2.0f * kPi : 0.0f);

    // Body lean, bob and twist; legs and arms: forward swing and outward spread.
    float lean = 0.0f, bob = 0.0f, twist = 0.0f, sway = 0.0f;
    float legL = 0.0f, legR = 0.0f;
    float armL = 0.0f, armR = 0.0f, armOutL = 8.0f, armOutR = 8.0f;
    switch (pose.motion) {
        case Motion::Run:
            legL = 38.0f * s;
            legR = -38.0f * s;
            armL = -30.0f * s;
            armR = 30.0f * s;
            lean = 10.0f;
            // The absolute value makes two rises per cycle, one each time the legs pass each
            // other.
            bob = 0.06f * std::fabs(c);
            break;
        case Motion::Walk:
        case Motion::Carry:
            legL = 25.0f * s;
            legR = -25.0f * s;
            armL = -18.0f * s;
            armR = 18.0f * s;
            bob = 0.03f * std::fabs(c);
            break;
        case Motion::Stumble: {
            // Half a sine wave: 0 at the start, 1 halfway and 0 again at the end, so the figure
            // pitches 35 degrees forward and comes back upright.
            const float k = std::sin(kPi * pose.progress);
            lean = 35.0f * k;
            armL = armR = 120.0f * k;
            armOutL = armOutR = 30.0f * k + 8.0f;
            legL = -20.0f * k;
            legR = 25.0f * k;
            break;
        }
        case Motion::Wave:
            armOutL = armOutR = 6.0f;
            break;
        case Motion::Dance:
            sway = 8.0f * s;
            twist = 15.0f * c;
            bob = 0.08f * std::fabs(s);
            armL = 150.0f + 25.0f * s;
            armR = 150.0f - 25.0f * s;
            armOutL = armOutR = 25.0f;
            legL = 15.0f * s;
            legR = -15.0f * s;
            break;
        case Motion::Cheer:
            bob = 0.12f * std::fabs(s);
            armL = armR = 170.0f;
            armOutL = armOutR = 20.0f + 10.0f * s;
            break;
        case Motion::Stand:
            bob = 0.01f * s;
            break;
        // The legs stay still here; the arms are raised further down.
        case Motion::Lift:
        case Motion::CarryStand:
            break;
    }
    // The arm towards the middle holds the stack (runner) or the safe (walker).
    float& innerArm = inner < 0.0f ? armL : armR;
    // These are references, so writing to them changes the arm that is drawn. An inner of 0 counts
    // as right.
    float& innerOut = inner < 0.0f ? armOutL : armOutR;
    if (pose.motion == Motion::Run || pose.motion == Motion::Stand) {
        // Replaces the swing of this arm, so that while running just the outer arm keeps pumping.
        innerArm = 75.0f;
        innerOut = 22.0f;
    }
    if (pose.motion == Motion::Wave) {
        float& outerArm = inner < 0.0f ? armR : armL;
        float& outerOut = inner < 0.0f ? armOutR : armOutL;
        outerArm = 150.0f;
        outerOut = 35.0f + 20.0f * s;
        innerArm = 60.0f;
        innerOut = 20.0f;
    }
    if (pose.motion == Motion::Lift || pose.motion == Motion::Carry || pose.motion == Motion::CarryStand) {
        // Lifting raises the arms from 60 to 170 degrees, passing 115 halfway. Carrying holds them
        // at 170, so there is no jump when the lift ends.
        const float k = pose.motion == Motion::Lift ? pose.progress : 1.0f;
        armL = armR = 60.0f + 110.0f * k;
        armOutL = armOutR = 12.0f;
    }
    if (pose.throwWeight > 0.0f) {
        // Up and over towards the other hand, then back down.
        const float k = std::sin(kPi * pose.throwProgress);
        // Starts from the angle already set, so a throw during a run goes from 75 degrees up to
        // 165 halfway and returns to 75.
        innerArm = innerArm + (165.0f - innerArm) * k * pose.throwWeight;
        innerOut = innerOut + 25.0f * k;
    }

    // Narrows widths and the spacing of hips and shoulders, but not heights, so both figures share
    // the same joint heights.
    const float girth = woman ? 0.85f : 1.0f;
    // The bob lifts the root, so legs and torso rise together and the shoes leave the ground with
    // them.
    const Matrix4x4 root = feet * Translate({0.0f, bob, 0.0f});
    const Vector3 hipL{-0.14f * girth, 0.92f, 0.0f};
    const Vector3 hipR{0.14f * girth, 0.92f, 0.0f};
    const Vector3 legSize{0.19f * girth, 0.88f, 0.2f};
    out.push_back({PrimitiveMesh::Box, look.legs, Limb(root, hipL, legL, 3.0f, -1.0f, legSize)});
    out.push_back({PrimitiveMesh::Box, look.legs, Limb(root, hipR, legR, 3.0f, 1.0f, legSize)});
    for (auto [hip, swing, side] : {std::tuple{hipL, legL, -1.0f}, std::tuple{hipR, legR, 1.0f}}) {
        const Vector3 foot = LimbEnd(root, hip, swing, 3.0f, side, 0.88f);
        // `foot` already includes the root's position, so just the rotation and scale of root are
        // applied again; the full matrix would move the shoe twice. The last shift lies inside the
        // scale, so it pushes the shoe forward by 0.15 of its 0.32 length.
        out.push_back({PrimitiveMesh::Box, shoes_,
                       Translate(foot) * Matrix4x4(glm::mat3(root)) * RotX(-swing) *
                           Scale({0.2f * girth, 0.1f, 0.32f}) * Translate({0.0f, 0.0f, 0.15f})});
    }

    // The torso turns and leans at the hips.
    const Matrix4x4 torso = root * Translate({0.0f, 0.9f, 0.0f}) * RotY(twist) * RotZ(sway) * RotX(lean);
    const PrimitiveMesh chest = PrimitiveMesh::Box;
    // Centred half its height above the pivot, so the lower edge stays at the waist when the torso
    // leans. The null material gives it the shirt colour.
    out.push_back({chest, nullptr, torso * Translate({0.0f, 0.36f, 0.0f}) * Scale({0.56f * girth, 0.72f, 0.32f})});
    if (woman) {
        // A skirt flaring from the waist.
        out.push_back({PrimitiveMesh::Cylinder, nullptr,
                       torso * Translate({0.0f, 0.0f, 0.0f}) * Scale({0.62f, 0.18f, 0.42f})});
    }
    // Given in the torso's frame, so the arms follow its lean and twist. At full girth 0.36 is
    // just over half the chest plus half an arm, 0.28 + 0.075, which sets the arm beside the body.
    const Vector3 shoulderL{-0.36f * girth, 0.66f, 0.0f};
    const Vector3 shoulderR{0.36f * girth, 0.66f, 0.0f};
    const Vector3 armSize{0.15f, 0.62f, 0.15f};
    out.push_back({PrimitiveMesh::Box, nullptr, Limb(torso, shoulderL, armL, armOutL, -1.0f, armSize)});
    out.push_back({PrimitiveMesh::Box, nullptr, Limb(torso, shoulderR, armR, armOutR, 1.0f, armSize)});
    for (auto [shoulder, swing, spread, side] :
         {std::tuple{shoulderL, armL, armOutL, -1.0f}, std::tuple{shoulderR, armR, armOutR, 1.0f}}) {
        // Reaches 0.04 past the 0.62 arm, so the hand shows below the sleeve.
        const Vector3 hand = LimbEnd(torso, shoulder, swing, spread, side, 0.66f);
        out.push_back({PrimitiveMesh::Sphere, skinTone_, Translate(hand) * Scale(Vector3(0.16f))});
    }

    // Neck and head.
    out.push_back({PrimitiveMesh::Cylinder, skinTone_, torso * Translate({0.0f, 0.78f, 0.0f}) * Scale({0.14f, 0.06f, 0.14f})});
    // Takes back half of the lean to keep the face up: a 35 degree stumble tilts the head by 17.5.
    const Matrix4x4 head = torso * Translate({0.0f, 1.0f, 0.02f}) * RotX(-lean * 0.5f);
    out.push_back({PrimitiveMesh::Sphere, skinTone_, head * Scale(Vector3(0.42f))});
    // Eyes on the face, for the views that look at the couple from the front.
    for (float x : {-0.08f, 0.08f}) {
        out.push_back({PrimitiveMesh::Sphere, eyes_, head * Translate({x, 0.03f, 0.19f}) * Scale({0.06f, 0.07f, 0.04f})});
    }
    // Uses the head's own frame, so hair and hats tilt with it.
    Hair(woman ? look.womanHair : look.manHair, look, head, out);
}

void CharacterFigures::Hair(int style, const Look& look, const Matrix4x4& head, std::vector<Part>& out) const {
    const Material* hair = look.hair;
    const Material* accent = look.accent;
    // Every head keeps a cap of hair at the back, which the camera behind the couple sees.
    const auto cap = [&](float size) {
        // Slightly larger than the 0.42 head and shifted up and back, so it covers the crown and
        // leaves the face clear.
        out.push_back({PrimitiveMesh::Sphere, hair, head * Translate({0.0f, 0.05f, -0.04f}) * Scale(Vector3(size))});
    };
    switch (style) {
        case kShort:
            cap(0.44f);
            break;
        case kLong:
            cap(0.45f);
            out.push_back({PrimitiveMesh::Box, hair, head * Translate({0.0f, -0.2f, -0.12f}) * Scale({0.44f, 0.5f, 0.2f})});
            break;
        case kPonytail:
            cap(0.45f);
            // The positive tilt swings the lower end out behind the head.
            out.push_back({PrimitiveMesh::Capsule, hair, head * Translate({0.0f, -0.05f, -0.28f}) * RotX(35.0f) *
                                                             Scale({0.13f, 0.22f, 0.13f})});
            break;
        case kBob:
            cap(0.47f);
            out.push_back({PrimitiveMesh::Box, hair, head * Translate({0.0f, -0.08f, -0.06f}) * Scale({0.48f, 0.26f, 0.36f})});
            // A bow on the side.
            out.push_back({PrimitiveMesh::Box, accent, head * Translate({0.2f, 0.18f, -0.05f}) * RotZ(20.0f) *
                                                           Scale({0.08f, 0.16f, 0.16f})});
            break;
        case kBun:
            cap(0.45f);
            out.push_back({PrimitiveMesh::Sphere, hair, head * Translate({0.0f, 0.2f, -0.2f}) * Scale(Vector3(0.22f))});
            break;
        case kCap:
            // The styles with headgear share this smaller cap, so less hair shows around the hat.
            cap(0.43f);
            out.push_back({PrimitiveMesh::Sphere, accent, head * Translate({0.0f, 0.1f, 0.0f}) * Scale({0.46f, 0.3f, 0.46f})});
            // The peak, a thin plate set forward over the eyes.
            out.push_back({PrimitiveMesh::Box, accent, head * Translate({0.0f, 0.12f, 0.26f}) * Scale({0.3f, 0.03f, 0.2f})});
            break;
        case kTopHat:
            cap(0.43f);
            // A wide flat disc makes the brim, and the narrower cylinder above it the tall part.
            out.push_back({PrimitiveMesh::Cylinder, accent, head * Translate({0.0f, 0.2f, 0.0f}) * Scale({0.62f, 0.015f, 0.62f})});
            out.push_back({PrimitiveMesh::Cylinder, accent, head * Translate({0.0f, 0.4f, 0.0f}) * Scale({0.36f, 0.2f, 0.36f})});
            break;
        case kCowboy:
            cap(0.43f);
            out.push_back({PrimitiveMesh::Cylinder, accent, head * Translate({0.0f, 0.16f, 0.0f}) * Scale({0.8f, 0.015f, 0.8f})});
            out.push_back({PrimitiveMesh::Sphere, accent, head * Translate({0.0f, 0.25f, 0.0f}) * Scale({0.4f, 0.28f, 0.4f})});
            break;
        case kCrown:
            cap(0.43f);
            out.push_back({PrimitiveMesh::Cylinder, accent, head * Translate({0.0f, 0.24f, 0.0f}) * Scale({0.34f, 0.06f, 0.34f})});
            for (int i = 0; i < 5; ++i) {
                // Turning before moving outwards spreads the five points in a ring, 72 degrees
                // apart. The 45 degree tilt stands each cube on an edge so that it looks pointed.
                out.push_back({PrimitiveMesh::Box, accent,
                               head * RotY(72.0f * static_cast<float>(i)) * Translate({0.0f, 0.34f, 0.15f}) *
                                   RotX(45.0f) * Scale(Vector3(0.07f))});
            }
            break;
        default:
            // An unknown style number still gets plain short hair instead of a bald head.
            cap(0.44f);
            break;
    }
}

}  // namespace engine::frontend
