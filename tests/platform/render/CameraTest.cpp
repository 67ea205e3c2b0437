/*
 * Checks the camera's conversions between world, screen and viewport space, its pixel size, the
 * choice of the main camera and the cull distances per layer. The fixture fixes the screen at 1080
 * by 1920, so expected pixels can be worked out by hand, with the centre at (540, 960). Screen and
 * viewport points carry the distance along the camera's forward axis in z, and that depth is what
 * lets them be turned back into world points.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "support/World.h"

using engine::Camera;
using testing_support::World;

namespace {

constexpr float kTolerance = 1e-3f;

// Several pixel checks pass a wider tolerance, because a small error in a viewport fraction is
// multiplied by up to 1920 on the way to pixels.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        // Members are built before this body runs, so the engine of world is already the current
        // one here.
        engine::Engine::Current().System<engine::InputSystem>().virtualInput().SetScreen(1080, 1920,
                                                                                         400.0f);
        world.Step();
    }

    // Cameras made in a loop stay in the world together, so checks go through the returned pointer
    // and not through Camera::main().
    Camera* MakeCamera(Vector3 position, Vector3 euler, const char* tag = "MainCamera") {
        Camera* camera = world.CreateWith<Camera>("Camera");
        camera->gameObject().SetTag(tag);
        camera->transform().SetPositionAndRotation(position, engine::Euler(euler));
        return camera;
    }

    World world;
};

struct Pose {
    Vector3 position;
    Vector3 euler;
    bool orthographic;
};

// The first pose is the plain case. The others add pitch, yaw, a half turn with roll and an
// orthographic camera, to show sign or axis errors that cancel out without rotation.
const Pose kPoses[] = {
    {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, false},
    {{3.0f, 12.0f, -8.0f}, {35.0f, -20.0f, 0.0f}, false},
    {{-5.0f, 2.0f, 40.0f}, {10.0f, 180.0f, 15.0f}, false},
    {{1.0f, 1.0f, 1.0f}, {-60.0f, 90.0f, 0.0f}, true},
};

TEST_F(CameraTest, PointsOnTheForwardAxisLandAtTheScreenCentreAtTheirDistance) {
    for (const Pose& pose : kPoses) {
        Camera* camera = MakeCamera(pose.position, pose.euler);
        camera->SetOrthographic(pose.orthographic);
        for (float distance : {0.5f, 7.0f, 250.0f}) {
            // This world is a point and hides the fixture's World inside the loop.
            const Vector3 world = pose.position + camera->transform().forward() * distance;
            // The index comes from subtracting the start of the array from the address of pose, so
            // the loop variable must stay a reference and not become a copy.
            SCOPED_TRACE(testing::Message()
                         << "pose " << &pose - kPoses << " distance " << distance);
            ExpectNear(camera->WorldToScreenPoint(world), Vector3(540.0f, 960.0f, distance), 0.05f);
            ExpectNear(camera->WorldToViewportPoint(world), Vector3(0.5f, 0.5f, distance));
        }
    }
}

TEST_F(CameraTest, RayThroughTheScreenCentreRunsAlongForwardFromTheNearPlane) {
    for (const Pose& pose : kPoses) {
        Camera* camera = MakeCamera(pose.position, pose.euler);
        camera->SetOrthographic(pose.orthographic);
        const engine::Ray ray = camera->ScreenPointToRay(Vector2(540.0f, 960.0f));
        const Vector3 forward = camera->transform().forward();
        SCOPED_TRACE(testing::Message() << "pose " << &pose - kPoses);
        ExpectNear(ray.direction, forward);
        // The ray starts on the near plane, not at the camera, so a distance along it is shorter
        // than the depth by nearClipPlane().
        ExpectNear(ray.origin, pose.position + forward * camera->nearClipPlane());
    }
}

TEST_F(CameraTest, FrustumEdgesMapToScreenEdgesWithTheScreenAspect) {
    Camera* camera = MakeCamera(Vec3::zero, Vec3::zero);
    EXPECT_NEAR(camera->aspect(), 1080.0f / 1920.0f, 1e-6f);
    const float depth = 10.0f;
    // The field of view is the full vertical angle in degrees, so half of it gives the half height
    // at this depth. The aspect turns that into width: at 1080 / 1920 = 0.5625, a half height of 4
    // goes with a half width of 2.25.
    const float halfHeight = depth * std::tan(glm::radians(camera->fieldOfView()) * 0.5f);
    const float halfWidth = halfHeight * camera->aspect();
    ExpectNear(camera->WorldToScreenPoint({halfWidth, 0.0f, depth}), {1080.0f, 960.0f, depth},
               0.05f);
    // The lower left corner of the frustum lands on (0, 0), so screen y grows upwards.
    ExpectNear(camera->WorldToScreenPoint({-halfWidth, -halfHeight, depth}), {0.0f, 0.0f, depth},
               0.05f);
    ExpectNear(camera->ViewportToWorldPoint({1.0f, 1.0f, depth}), {halfWidth, halfHeight, depth});

    // Rays through the corners pass through the same edge points.
    const engine::Ray corner = camera->ScreenPointToRay(Vector2(1080.0f, 1920.0f));
    ExpectNear(corner.direction, engine::Normalize(Vector3(halfWidth, halfHeight, depth)));

    // A set aspect overrides the one taken from the screen until ResetAspect. At 2.0 the half
    // width is twice the half height, so the point below lies on the right edge, at viewport x =
    // 1.
    camera->SetAspect(2.0f);
    ExpectNear(camera->WorldToViewportPoint({2.0f * halfHeight, 0.0f, depth}), {1.0f, 0.5f, depth});
    camera->ResetAspect();
    EXPECT_NEAR(camera->aspect(), 1080.0f / 1920.0f, 1e-6f);
}

TEST_F(CameraTest, ScreenAndWorldConversionsRoundTrip) {
    Camera* perspective = MakeCamera({2.0f, 5.0f, -10.0f}, {20.0f, 30.0f, 5.0f});
    // This camera looks straight down from y = 10, which puts the three points at depths 10, 11
    // and 7.5.
    Camera* orthographic = MakeCamera({0.0f, 10.0f, 0.0f}, {90.0f, 0.0f, 0.0f}, "Untagged");
    orthographic->SetOrthographic(true);
    orthographic->SetOrthographicSize(8.0f);
    const Vector3 points[] = {{0.0f, 0.0f, 0.0f}, {4.0f, -1.0f, 6.0f}, {-3.0f, 2.5f, 1.0f}};
    for (Camera* camera : {perspective, orthographic}) {
        for (Vector3 p : points) {
            const Vector3 screen = camera->WorldToScreenPoint(p);
            ExpectNear(camera->ScreenToWorldPoint(screen), p);
            ExpectNear(camera->ViewportToScreenPoint(camera->ScreenToViewportPoint(screen)),
                       screen);
            // The ray through a point's screen position passes through the point.
            const engine::Ray ray = camera->ScreenPointToRay(screen);
            // The points must lie beyond the near plane, or this vector would run against the
            // ray's direction.
            const Vector3 toPoint = p - ray.origin;
            ExpectNear(ray.direction, engine::Normalize(toPoint));
        }
    }
}

TEST_F(CameraTest, ARenderTargetAndViewportRectSetThePixelRect) {
    Camera* camera = MakeCamera(Vec3::zero, Vec3::zero);
    engine::RenderTexture target(200, 100);
    camera->SetTargetTexture(&target);
    EXPECT_EQ(camera->pixelWidth(), 200);
    EXPECT_EQ(camera->pixelHeight(), 100);
    EXPECT_NEAR(camera->aspect(), 2.0f, 1e-6f);
    // The rect is in fractions of the target. The right half of 200 by 100 pixels spans x from 100
    // to 200, so its centre is (150, 50).
    camera->SetRect(engine::Rect{0.5f, 0.0f, 0.5f, 1.0f});
    ExpectNear(camera->WorldToScreenPoint({0.0f, 0.0f, 5.0f}), {150.0f, 50.0f, 5.0f}, 0.01f);
    camera->SetTargetTexture(nullptr);
    // The rect outlives the target and now applies to the screen: half of 1080 is 540.
    EXPECT_EQ(camera->pixelWidth(), 540);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCameraOnAnActiveObject) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* other = MakeCamera(Vec3::zero, Vec3::zero, "Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera(Vec3::zero, Vec3::zero);
    Camera* second = MakeCamera(Vec3::zero, Vec3::zero);
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // The second camera is still on an inactive object, so enabling the first one again leaves it
    // as the sole match.
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), first);
    engine::Object::Destroy(&first->gameObject());
    world.Step();
    EXPECT_EQ(Camera::main(), nullptr);
    (void)other;
}

TEST_F(CameraTest, LayerCullDistancesTakeUpTo32ValuesAndResetTheRest) {
    Camera* camera = MakeCamera(Vec3::zero, Vec3::zero);
    const std::array<float, 3> few = {10.0f, 0.0f, 30.0f};
    camera->SetLayerCullDistances(few);
    EXPECT_EQ(camera->layerCullDistances()[2], 30.0f);
    EXPECT_EQ(camera->layerCullDistances()[31], 0.0f);
    // Index 31 is the last layer, so the final eight of these 40 values have no place and are
    // dropped.
    std::array<float, 40> many{};
    many.fill(5.0f);
    camera->SetLayerCullDistances(many);
    EXPECT_EQ(camera->layerCullDistances()[31], 5.0f);
    // A short array rewrites the whole table: index 31 goes from 5 back to 0 and does not keep the
    // earlier value.
    camera->SetLayerCullDistances(few);
    EXPECT_EQ(camera->layerCullDistances()[31], 0.0f);
}

}  // namespace
