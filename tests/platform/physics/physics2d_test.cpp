/*
 * Runs the physics components on real game objects through headless engine frames. Bodies move
 * their transforms, transforms moved by game code move their bodies, and colliders report contacts
 * through trigger or collision events. Handlers here deactivate or destroy their own object in the
 * middle of a report, which the components must survive. The fixture resets the global engine
 * state before and after each test.
 */
#include "platform/physics/physics2d.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace sc {

namespace {

class Physics2DTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::ResetForTests(); }
    void TearDown() override { Engine::ResetForTests(); }

    // The box is 1 high and centred at y = -6, so its top lies at -5.5. It has no Rigidbody2D and
    // stays where it is put.
    GameObject* Ground(bool trigger = true) {
        GameObject* g = GameObject::Create("Ground");
        g->tag = "Ground";
        g->transform()->SetPosition({0, -6, 0});
        auto* c = g->AddComponent<BoxCollider2D>();
        c->SetSize({30, 1});
        c->SetIsTrigger(trigger);
        return g;
    }
    // The collider is 0.4 high around the object's position, so a box at rest sits 0.2 above the
    // surface.
    GameObject* Box(Vector3 at) {
        GameObject* b = GameObject::Create("Box");
        b->tag = "Ingredient";
        b->transform()->SetPosition(at);
        b->AddComponent<Rigidbody2D>();
        b->AddComponent<BoxCollider2D>()->SetSize({1, 0.4f});
        return b;
    }
};

}  // namespace

TEST_F(Physics2DTest, ThrownObjectFliesFallsAndHearsTheGround) {
    Ground();
    GameObject* box = Box({0, 0, 0});
    std::vector<std::string> heard;
    box->GetComponent<BoxCollider2D>()->onTriggerEnter.Add([&](const Collision2D& c) {
        heard.push_back(c.otherTag);
        EXPECT_TRUE(c.isTrigger);
        // An ASSERT inside a lambda leaves only the lambda, not the test, but it does keep the
        // next line from reading through a null pointer.
        ASSERT_NE(c.otherObject, nullptr);
        EXPECT_EQ(c.otherObject->name, "Ground");
        // Back to the pool: the object goes quiet at once.
        c.collider->gameObject()->SetActive(false);
    });
    auto* rb = box->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(4);
    rb->AddForce({2, 18}, Rigidbody2D::ForceMode::Impulse);
    rb->AddTorque(3, Rigidbody2D::ForceMode::Impulse);
    float highest = 0;
    // The frame limit ends the loop if no report ever comes, and the check after it then fails
    // instead of hanging.
    for (int frame = 0; frame < 240 && heard.empty(); ++frame) {
        Engine::RunHeadless(1);
        highest = std::max(highest, box->transform()->position().y);
    }
    EXPECT_EQ(heard, std::vector<std::string>{"Ground"});
    EXPECT_GT(highest, 3.0f);                         // the transform followed the flight
    EXPECT_GT(box->transform()->position().x, 0.5f);  // and the sideways push
    EXPECT_NE(box->transform()->rotation(), 0.0f);    // and the spin
    Engine::RunHeadless(30);
    EXPECT_EQ(heard.size(), 1u);  // inactive, it neither falls on nor reports again
}

TEST_F(Physics2DTest, ObjectMovedByGameCodeTakesItsBodyAlong) {
    Ground(false);
    GameObject* box = Box({0, 0, 0});
    auto* rb = box->GetComponent<Rigidbody2D>();
    rb->SetBodyType(BodyType::Kinematic);
    Engine::RunHeadless(5);
    EXPECT_FLOAT_EQ(box->transform()->position().y, 0.0f);  // kinematic: no gravity
    box->transform()->SetPosition({3, 1, 0});
    // Physics runs in fixed 0.02 s steps, so a single frame may contain none; three frames are
    // enough for the body to take over the new position.
    Engine::RunHeadless(3);
    EXPECT_NEAR(rb->position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(rb->position().y, 1.0f, 1e-4f);
    // Dynamic again, it falls onto the solid ground and rests on it.
    rb->SetBodyType(BodyType::Dynamic);
    int landed = 0;
    box->GetComponent<BoxCollider2D>()->onCollisionEnter.Add(
        [&](const Collision2D& c) { landed += c.otherTag == "Ground"; });
    Engine::RunHeadless(180);
    EXPECT_EQ(landed, 1);
    // The ground's top at -5.5 plus half the box height, 0.2, gives -5.3.
    EXPECT_NEAR(box->transform()->position().y, -5.5f + 0.2f, 0.05f);
}

TEST_F(Physics2DTest, NotSimulatedOrDisabledBodiesStayPut) {
    GameObject* held = Box({0, 0, 0});
    // One body is taken out of the simulation and the other has its component disabled; either way
    // gravity must not reach it. Only the first is switched back on below.
    held->GetComponent<Rigidbody2D>()->SetSimulated(false);
    GameObject* off = Box({2, 0, 0});
    off->GetComponent<Rigidbody2D>()->SetEnabled(false);
    Engine::RunHeadless(30);
    EXPECT_FLOAT_EQ(held->transform()->position().y, 0.0f);
    EXPECT_FLOAT_EQ(off->transform()->position().y, 0.0f);
    held->GetComponent<Rigidbody2D>()->SetSimulated(true);
    Engine::RunHeadless(30);
    EXPECT_LT(held->transform()->position().y, -0.5f);
}

TEST_F(Physics2DTest, DestroyingObjectsMidContactIsSafe) {
    Ground();
    std::vector<GameObject*> boxes;
    // The boxes start one unit apart in height and 0.3 apart sideways, so they reach the ground at
    // different times and overlap in x on the way down.
    for (int i = 0; i < 5; ++i) boxes.push_back(Box({float(i) * 0.3f, float(i), 0}));
    int heard = 0;
    for (GameObject* b : boxes)
        b->GetComponent<BoxCollider2D>()->onTriggerEnter.Add([&heard](const Collision2D& c) {
            // Five reports for five boxes: each is heard once, although its handler destroys the
            // object that is reporting.
            ++heard;
            Object::Destroy(c.collider->gameObject());
        });
    Engine::RunHeadless(240);
    EXPECT_EQ(heard, 5);
    EXPECT_EQ(Physics2D::World().BodyCount(), 1);  // only the ground is left
}

}  // namespace sc
