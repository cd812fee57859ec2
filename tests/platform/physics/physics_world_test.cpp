/*
 * Tests the physics world directly, with bodies and colliders addressed by ids and no engine
 * around it. Step advances by one fixed step, and Advance turns frame times into a whole number of
 * such steps. Contacts reach handlers set per body or for the whole world, each told from the
 * listening body's side. Expected positions are worked out from the 0.02 s step, so changing the
 * step length or the order of integration changes the numbers here.
 */
#include "platform/physics/physics_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sc {

namespace {

// A thin ground trigger tagged "Ground" under a box thrown upwards and sideways.
struct ThrowScene {
    PhysicsWorld world;
    BodyId ground = 0, box = 0;
    std::vector<PhysicsContact> reports;

    // The handler captures this, so a scene must stay where it was built: a copied or moved one
    // would still report into the old object.
    explicit ThrowScene(bool groundIsTrigger = true) {
        ground = world.CreateBody(BodyType::Static, {0, -5}, 0, 7, "Ground");
        world.AddBoxCollider(ground, {40, 1}, {}, groundIsTrigger);
        box = world.CreateBody(BodyType::Dynamic, {0, 0}, 0, 42, "Ingredient");
        // The offset of 0.25 is half the box height, which puts the body's position at the middle
        // of the bottom edge. At rest it therefore equals the height of the surface below.
        world.AddBoxCollider(box, {1, 0.5f}, {0, 0.25f});
        world.SetContactHandler(box, [this](const PhysicsContact& c) { reports.push_back(c); });
    }
    // Steps until the box has heard of the ground, at most `seconds`.
    int StepsUntilReport(float seconds) {
        // Five seconds allow about 250 steps. The result counts from 1, so a positive value means
        // the ground was heard, and -1 means the time ran out.
        for (int i = 0; i < int(seconds / PhysicsWorld::kFixedStep); ++i) {
            world.Step();
            if (!reports.empty()) return i + 1;
        }
        return -1;
    }
};

}  // namespace

TEST(PhysicsWorld, ThrownBodyRisesThenFallsOntoTheGroundTrigger) {
    ThrowScene s;
    s.world.ApplyImpulse(s.box, {2, 8});
    s.world.ApplyTorqueImpulse(s.box, 3);
    s.world.SetGravityScale(s.box, 4);
    float highest = 0;
    int steps = 0;
    // The step limit, ten seconds of simulated time, keeps a lost report from looping forever.
    while (s.reports.empty() && steps < 500) {
        s.world.Step();
        highest = std::max(highest, s.world.Position(s.box).y);
        ++steps;
    }
    ASSERT_FALSE(s.reports.empty());
    EXPECT_GT(highest, 1.0f);  // it flew up before it fell
    EXPECT_GT(s.world.Position(s.box).x, 0.5f);
    EXPECT_NE(s.world.Angle(s.box), 0.0f);
    // The report is told from the box's side: body is the box itself, and the other fields
    // describe the ground, with the owner 7 it was created with.
    const PhysicsContact& c = s.reports.front();
    EXPECT_EQ(c.kind, PhysicsContact::Kind::Enter);
    EXPECT_TRUE(c.isTrigger);
    EXPECT_EQ(c.otherTag, "Ground");
    EXPECT_EQ(c.otherOwner, 7u);
    EXPECT_EQ(c.body, s.box);
    EXPECT_EQ(c.otherBody, s.ground);
    // A trigger lets it fall through: it goes on falling below the ground.
    for (int i = 0; i < 100; ++i) s.world.Step();
    EXPECT_LT(s.world.Position(s.box).y, -6.0f);
}

TEST(PhysicsWorld, SolidGroundStopsTheBodyAndTellsBothSides) {
    ThrowScene s(false);
    std::vector<std::string> groundHeard;
    // The ground listens too, and from its side the other body is the one tagged "Ingredient".
    s.world.SetContactHandler(s.ground, [&](const PhysicsContact& c) { groundHeard.push_back(c.otherTag); });
    ASSERT_GT(s.StepsUntilReport(5), 0);
    EXPECT_FALSE(s.reports.front().isTrigger);
    EXPECT_EQ(groundHeard, std::vector<std::string>{"Ingredient"});
    // Four more seconds let the body settle before its height is measured.
    for (int i = 0; i < 200; ++i) s.world.Step();
    EXPECT_NEAR(s.world.Position(s.box).y, -4.5f, 0.05f);  // resting on the ground's top
}

TEST(PhysicsWorld, GravityScaleSetsHowFastABodyFalls) {
    // Free fall from rest, stepped as the solver does (velocity first, then position):
    // after n steps y = -g * scale * dt^2 * n (n + 1) / 2.
    for (float scale : {0.0f, 1.0f, 4.0f}) {
        PhysicsWorld world;
        BodyId b = world.CreateBody(BodyType::Dynamic, {0, 0});
        world.AddBoxCollider(b, {1, 1});
        world.SetGravityScale(b, scale);
        for (int i = 0; i < 50; ++i) world.Step();  // one second
        // For scale 1 this gives about -5.003, where the textbook g * t^2 / 2 would give -4.905;
        // the stepped formula allows a much tighter tolerance.
        const float expected = -9.81f * scale * 0.02f * 0.02f * 50 * 51 / 2;
        EXPECT_NEAR(world.Position(b).y, expected, 0.01f * scale + 1e-4f) << "scale " << scale;
        EXPECT_NEAR(world.Velocity(b).y, -9.81f * scale, 1e-3f + 0.01f * scale);
    }
}

TEST(PhysicsWorld, ImpulseGivesTheSameSpeedWhateverTheBoxSize) {
    for (float size : {0.2f, 1.0f, 3.0f}) {
        // A world without gravity leaves the impulse as the only thing that moves the body.
        PhysicsWorld world({0, 0});
        BodyId b = world.CreateBody(BodyType::Dynamic, {0, 0});
        world.AddBoxCollider(b, {size, size});
        world.ApplyImpulse(b, {3, 0});
        world.Step();
        // An impulse of 3 gives speed 3 for each size, so mass must not follow the area, which
        // runs from 0.04 to 9 here.
        EXPECT_NEAR(world.Velocity(b).x, 3.0f, 1e-4f) << "size " << size;
    }
}

TEST(PhysicsWorld, BodiesThatAreNotSimulatedOrKinematicIgnoreGravity) {
    PhysicsWorld world;
    BodyId asleep = world.CreateBody(BodyType::Dynamic, {0, 0});
    world.AddBoxCollider(asleep, {1, 1});
    world.SetSimulated(asleep, false);
    BodyId kinematic = world.CreateBody(BodyType::Kinematic, {5, 0});
    world.AddBoxCollider(kinematic, {1, 1});
    world.SetVelocity(kinematic, {1, 0});
    world.SetAngularVelocity(kinematic, 90);
    // One second in all: the kinematic body moves from x = 5 to 6 at its set speed and turns 90
    // degrees, while gravity leaves its height alone.
    for (int i = 0; i < 50; ++i) world.Step();
    EXPECT_FLOAT_EQ(world.Position(asleep).y, 0.0f);
    EXPECT_NEAR(world.Position(kinematic).x, 6.0f, 1e-3f);
    EXPECT_NEAR(world.Position(kinematic).y, 0.0f, 1e-5f);
    EXPECT_NEAR(world.Angle(kinematic), 90.0f, 0.1f);
    // Woken up, it falls.
    world.SetSimulated(asleep, true);
    // Ten steps of fall come to about -0.22, clearly past the limit of -0.1.
    for (int i = 0; i < 10; ++i) world.Step();
    EXPECT_LT(world.Position(asleep).y, -0.1f);
}

TEST(PhysicsWorld, AdvanceRunsFixedStepsAtFiftyHertz) {
    struct Case {
        std::vector<float> frames;
        int steps;
    };
    // A step lasts 0.02 s. Two frames of 1/60 s make 0.033 s, which is one step with 0.013 s kept
    // for later. Sixty such frames must give the full 50 steps even if their float sum falls
    // slightly short of one second. Zero and negative times run nothing.
    const Case cases[] = {
        {{1.0f / 60}, 0},                         // less than one step
        {{1.0f / 60, 1.0f / 60}, 1},              // the remainder carries over
        {std::vector<float>(60, 1.0f / 60), 50},  // one second of frames
        {{0.02f, 0.02f, 0.02f}, 3},
        {{5.0f}, PhysicsWorld::kMaxStepsPerFrame},  // a stall does not snowball
        {{0.0f, -1.0f}, 0},
    };
    for (const auto& c : cases) {
        PhysicsWorld world;
        int total = 0;
        // Advance returns the steps of this call alone, and their sum must agree with the world's
        // own counter.
        for (float f : c.frames) total += world.Advance(f);
        EXPECT_EQ(total, c.steps) << c.frames.size() << " frames";
        EXPECT_EQ(world.StepsTaken(), c.steps);
    }
}

TEST(PhysicsWorld, HandlerMayDestroyBodiesDuringReports) {
    ThrowScene s;
    // Placed 0.2 beside the first box and 1 wide, so the two overlap from the start and may report
    // each other as well as the ground.
    BodyId second = s.world.CreateBody(BodyType::Dynamic, {0.2f, 0}, 0, 43, "Ingredient");
    s.world.AddBoxCollider(second, {1, 0.5f});
    int secondReports = 0;
    s.world.SetContactHandler(second, [&](const PhysicsContact&) { ++secondReports; });
    // Whoever touches the ground goes back to the pool at once, as the game does.
    s.world.SetGlobalContactHandler([&](const PhysicsContact& c) {
        // The tag test picks the falling body's side of the contact. The body may already be gone
        // through an earlier report, so its existence is checked before it is destroyed.
        if (c.otherTag == "Ground" && s.world.Exists(c.body)) s.world.DestroyBody(c.body);
    });
    for (int i = 0; i < 200; ++i) s.world.Step();
    EXPECT_FALSE(s.world.Exists(s.box));
    EXPECT_FALSE(s.world.Exists(second));
    EXPECT_EQ(s.world.BodyCount(), 1);
    // A lower bound, because touching the other box can add reports to the one for the ground.
    EXPECT_GE(secondReports, 1);
}

TEST(PhysicsWorld, TriggerFlagAndBoxCanChangeOnALiveCollider) {
    PhysicsWorld world;
    BodyId b = world.CreateBody(BodyType::Dynamic, {0, 0});
    ColliderId c = world.AddBoxCollider(b, {2.4f, 1}, {0, 0.5f}, true);
    EXPECT_TRUE(world.IsTrigger(c));
    world.SetTrigger(c, false);
    // The new offset is again half the new height, 0.15 for 0.3, so the bottom edge stays at the
    // body's position while the box gets flatter.
    world.SetBox(c, {2.4f, 0.3f}, {0, 0.15f});
    EXPECT_FALSE(world.IsTrigger(c));
    EXPECT_FLOAT_EQ(world.BoxSize(c).y, 0.3f);
    EXPECT_FLOAT_EQ(world.BoxOffset(c).y, 0.15f);
    EXPECT_EQ(world.ColliderBody(c), b);
    EXPECT_FLOAT_EQ(world.Mass(b), 1.0f);  // a changed box keeps the body's weight
}

}  // namespace sc
