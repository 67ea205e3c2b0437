/*
 * Checks which renderers the cameras see, when visibility callbacks arrive, and how bounds and
 * draw order are worked out. The fixture owns a World with one main camera looking along positive
 * z; tests place unit boxes, step frames and read isVisible() and the probe's counters. Frames
 * matter for renderers with a listener, whose visibility is settled during a Step, whereas
 * switching a renderer off takes effect at once. Later tests vary the cameras, masks and cull
 * distances.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "support/World.h"

using engine::Camera;
using engine::MeshRenderer;
using testing_support::World;

namespace {

// Counts calls instead of keeping a flag, so a repeated callback fails a test just as a missing
// one does.
struct VisibilityProbe : Behaviour {
    int visible = 0;
    int invisible = 0;
    void OnBecameVisible() override { ++visible; }
    void OnBecameInvisible() override { ++invisible; }
};

class VisibilityTest : public ::testing::Test {
protected:
    VisibilityTest() {
        camera = world.CreateWith<Camera>("Main Camera");
        camera->gameObject().SetTag("MainCamera");
    }

    // Each call points probe at the new box's probe. A test that still needs an earlier one must
    // save it before calling again.
    MeshRenderer* MakeBox(Vector3 position, int layer = 0) {
        GameObject* go = world.Create("Box");
        go->SetLayer(layer);
        go->transform().SetPosition(position);
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->SetPrimitive(engine::PrimitiveMesh::Box);
        probe = go->AddComponent<VisibilityProbe>();
        return renderer;
    }

    // The camera and probe pointers below refer to objects living in this World, so they are
    // usable only while it exists.
    World world;
    Camera* camera = nullptr;
    VisibilityProbe* probe = nullptr;
};

TEST_F(VisibilityTest, CallbacksComeOncePerChangeOfVisibility) {
    MeshRenderer* box = MakeBox({0.0f, 0.0f, 10.0f});
    // The box is in front of the camera, but it has a listener and no frame has run, so it still
    // counts as unseen.
    EXPECT_FALSE(box->isVisible());
    world.Step(3);
    EXPECT_TRUE(box->isVisible());
    // Three frames in view give one call: callbacks mark a change, not a state.
    EXPECT_EQ(probe->visible, 1);
    EXPECT_EQ(probe->invisible, 0);

    box->transform().SetPosition({0.0f, 0.0f, -10.0f});  // behind the camera
    world.Step(3);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(probe->visible, 1);
    EXPECT_EQ(probe->invisible, 1);

    box->transform().SetPosition({0.0f, 0.0f, 2000.0f});  // beyond the far plane
    // From behind the camera to beyond the far plane is unseen to unseen, so neither counter may
    // move.
    world.Step();
    EXPECT_EQ(probe->visible, 1);
    box->transform().SetPosition({0.0f, 0.0f, 20.0f});
    world.Step(2);
    EXPECT_EQ(probe->visible, 2);
    EXPECT_EQ(probe->invisible, 1);
}

// Only objects with a visibility listener are culled each frame; any other
// renderer answers isVisible() from the cameras when asked, and one that
// gains a listener starts unseen, so the listener hears it come into view.
TEST_F(VisibilityTest, ARendererNobodyListensForIsCulledWhenAskedAndAListenerHearsItAppear) {
    GameObject* go = world.Create("Plain");
    go->transform().SetPosition({0.0f, 0.0f, 10.0f});
    auto* plain = go->AddComponent<MeshRenderer>();
    plain->SetPrimitive(engine::PrimitiveMesh::Box);
    EXPECT_EQ(world.engine().visibilityListenerCount(), 0);
    EXPECT_TRUE(plain->isVisible()) << "asked of the camera now, before any frame";
    go->transform().SetPosition({0.0f, 0.0f, -10.0f});
    EXPECT_FALSE(plain->isVisible());
    go->transform().SetPosition({0.0f, 0.0f, 10.0f});
    world.Step(2);

    auto* listener = go->AddComponent<VisibilityProbe>();
    EXPECT_EQ(world.engine().visibilityListenerCount(), 1);
    // The box has been in view for frames already, yet its new listener still gets one appearance
    // call.
    world.Step();
    EXPECT_EQ(listener->visible, 1);
    EXPECT_TRUE(plain->isVisible());
    engine::Object::Destroy(listener);
    world.Step();
    // The count is read after a Step so that the destroyed listener has been removed by then.
    EXPECT_EQ(world.engine().visibilityListenerCount(), 0);
    plain->SetEnabled(false);
    EXPECT_FALSE(plain->isVisible());
}

TEST_F(VisibilityTest, SwitchingTheRendererOffHidesItAtOnce) {
    MeshRenderer* box = MakeBox({0.0f, 0.0f, 10.0f});
    world.Step();
    ASSERT_EQ(probe->visible, 1);
    box->SetEnabled(false);
    EXPECT_FALSE(box->isVisible());
    // The callback arrives inside SetEnabled, before any frame. The two frames that follow must
    // not report the same change again.
    EXPECT_EQ(probe->invisible, 1);
    world.Step(2);
    EXPECT_EQ(probe->invisible, 1);
    EXPECT_EQ(probe->visible, 1);
    box->SetEnabled(true);
    // After switching back on, the next frame finds the box in view and reports a second
    // appearance.
    world.Step();
    EXPECT_EQ(probe->visible, 2);
}

// Switches another renderer off when its own object comes into view: the
// other object hears of it inside this object's visibility callbacks.
struct SwitchOffOnSight : Behaviour {
    MeshRenderer* other = nullptr;
    void OnBecameVisible() override {
        // The pointer is filled in after AddComponent returns, so it can be null until then.
        if (other != nullptr) other->SetEnabled(false);
    }
};

TEST_F(VisibilityTest, ACallbackThatHidesAnotherRendererStillLetsTheRestOfItsObjectHear) {
    MeshRenderer* far = MakeBox({0.0f, 0.0f, 10.0f});
    // Saved by hand because the fixture's probe belongs to the latest MakeBox. The near object is
    // built without MakeBox, which would add a probe ahead of the switching behaviour.
    VisibilityProbe* farProbe = probe;
    world.Step();
    ASSERT_EQ(farProbe->visible, 1);

    GameObject* nearObject = world.Create("Near");
    nearObject->transform().SetPosition({0.0f, 0.0f, -10.0f});  // behind the camera for now
    auto* near = nearObject->AddComponent<MeshRenderer>();
    near->SetPrimitive(engine::PrimitiveMesh::Box);
    // Before the probe in component order, so the nested call comes first.
    nearObject->AddComponent<SwitchOffOnSight>()->other = far;
    auto* nearProbe = nearObject->AddComponent<VisibilityProbe>();
    world.Step();
    ASSERT_EQ(nearProbe->visible, 0);

    near->transform().SetPosition({0.0f, 0.0f, 12.0f});
    // One frame runs a nested chain: near comes into view, its first behaviour disables far, far's
    // probe hears that at once, and only then is near's own probe told. Losing track of the outer
    // round of callbacks would leave nearProbe at 0.
    world.Step();
    EXPECT_EQ(nearProbe->visible, 1) << "the probe after the switching behaviour is told too";
    EXPECT_EQ(farProbe->invisible, 1);
    EXPECT_FALSE(far->isVisible());
    world.Step(2);
    EXPECT_EQ(nearProbe->visible, 1);
    EXPECT_EQ(farProbe->invisible, 1);
}

TEST_F(VisibilityTest, NoCameraOrAMaskWithoutTheLayerSeesNothing) {
    MeshRenderer* box = MakeBox({0.0f, 0.0f, 10.0f}, 8);
    // Clears bit 8 alone, so the camera still draws the other layers but not the box's.
    camera->SetCullingMask(~(1u << 8));
    world.Step();
    EXPECT_FALSE(box->isVisible());
    camera->SetCullingMask(0xFFFFFFFFu);
    world.Step();
    EXPECT_TRUE(box->isVisible());
    camera->gameObject().SetActive(false);
    world.Step();
    EXPECT_FALSE(box->isVisible());
    // One call in all: while the mask hid the box it had not yet been seen, so only the loss of
    // the camera counts as disappearing.
    EXPECT_EQ(probe->invisible, 1);
}

TEST_F(VisibilityTest, AnyEnabledCameraCounts) {
    MeshRenderer* box = MakeBox({0.0f, 0.0f, -10.0f});
    world.Step();
    EXPECT_FALSE(box->isVisible());
    auto* rear = world.CreateWith<Camera>("Rear");
    // Half a turn about y makes this camera look along negative z, where the box is. The main
    // camera still misses it, so one camera is enough.
    rear->transform().SetRotation(engine::Euler(0.0f, 180.0f, 0.0f));
    world.Step();
    EXPECT_TRUE(box->isVisible());
}

// Layer 8 culls at 29 units. The box (1 unit) at (0, 14, 27) is 26.5 deep
// along the view axis but its nearest point is 29.7 from the camera.
struct CullCase {
    const char* name;
    // Zero sets no limit for the layer, leaving only the far plane to cull by distance.
    float distance;
    bool spherical;
    Vector3 position;
    bool visible;
};

// A unit box reaches 0.5 towards the camera. At z = 30 its near face is at 29.5, past the limit of
// 29; at 29.4 it is at 28.9 and still counts. The off-axis box passes the planar test with a depth
// of 26.5 but fails the spherical one at 29.7.
const CullCase kCullCases[] = {
    {"no cull distance", 0.0f, false, {0.0f, 0.0f, 900.0f}, true},
    {"planar, nearer than the limit", 29.0f, false, {0.0f, 14.0f, 27.0f}, true},
    {"spherical, further than the limit", 29.0f, true, {0.0f, 14.0f, 27.0f}, false},
    {"planar, beyond the limit", 29.0f, false, {0.0f, 0.0f, 30.0f}, false},
    {"planar, straddling the limit", 29.0f, false, {0.0f, 0.0f, 29.4f}, true},
    {"spherical, on the axis within", 29.0f, true, {0.0f, 0.0f, 29.4f}, true},
};

TEST_F(VisibilityTest, PerLayerCullDistances) {
    for (const CullCase& c : kCullCases) {
        SCOPED_TRACE(c.name);
        // The braces zero all 32 entries, so layer 8 is the only one that can get a limit.
        std::array<float, 32> distances{};
        distances[8] = c.distance;
        camera->SetLayerCullDistances(distances);
        camera->SetLayerCullSpherical(c.spherical);
        MeshRenderer* box = MakeBox(c.position, 8);
        MeshRenderer* other = MakeBox(c.position, 0);  // other layers are not culled early
        world.Step();
        EXPECT_EQ(box->isVisible(), c.visible);
        EXPECT_EQ(other->isVisible(), c.position.z < camera->farClipPlane());
        engine::Object::Destroy(&box->gameObject());
        engine::Object::Destroy(&other->gameObject());
        // Lets the destroyed boxes go before the next case adds its own.
        world.Step();
    }
}

TEST_F(VisibilityTest, BoundsFollowTheTransform) {
    MeshRenderer* box = MakeBox({1.0f, 2.0f, 3.0f});
    box->transform().SetLocalScale({2.0f, 4.0f, 6.0f});
    box->transform().SetRotation(engine::Euler(0.0f, 90.0f, 0.0f));
    // A unit box scaled by (2, 4, 6) has half sizes (1, 2, 3). The quarter turn about y swaps x
    // and z, giving (3, 2, 1).
    const engine::Bounds bounds = box->bounds();
    EXPECT_NEAR(bounds.center.x, 1.0f, 1e-5f);
    EXPECT_NEAR(bounds.extents.x, 3.0f, 1e-5f);  // z scale turned onto x
    EXPECT_NEAR(bounds.extents.y, 2.0f, 1e-5f);
    EXPECT_NEAR(bounds.extents.z, 1.0f, 1e-5f);
}

TEST_F(VisibilityTest, RenderersComeInSortingThenCreationOrder) {
    // All three share one position, so distance cannot explain their order.
    MeshRenderer* a = MakeBox({0.0f, 0.0f, 5.0f});
    MeshRenderer* b = MakeBox({0.0f, 0.0f, 5.0f});
    MeshRenderer* c = MakeBox({0.0f, 0.0f, 5.0f});
    auto& system = engine::Engine::Current().System<engine::RenderSystem>();
    EXPECT_EQ(system.renderers(), (std::vector<engine::Renderer*>{a, b, c}));
    const auto version = system.listVersion();
    a->SetSortingOrder(2);
    // A new sorting order must raise the list version, so that whoever keeps a copy of the list
    // can tell it is stale.
    EXPECT_GT(system.listVersion(), version);
    EXPECT_EQ(system.renderers(), (std::vector<engine::Renderer*>{b, c, a}));
    b->SetEnabled(false);
    b->SetEnabled(true);
    // Switching b off and on keeps its place by creation, ahead of c, instead of adding it again
    // at the end.
    EXPECT_EQ(system.renderers(), (std::vector<engine::Renderer*>{b, c, a}));
}

}  // namespace
