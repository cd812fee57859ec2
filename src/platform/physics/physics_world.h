#pragma once
// 2D rigid-body physics in world units (the drawing's units: 100 pixels per unit at the
// reference resolution), stepped at a fixed 50 Hz. Bodies carry box colliders that either
// collide or, as triggers, only report overlaps. Contact reports are collected during a
// step and handed out after it, so a handler may freely move, change or destroy bodies.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sc {

struct PhysicsVector {
    float x = 0, y = 0;
};

enum class BodyType { Static, Kinematic, Dynamic };

using BodyId = int;      // 0 is "no body"
using ColliderId = int;  // 0 is "no collider"

struct PhysicsContact {
    enum class Kind { Enter, Exit };
    Kind kind = Kind::Enter;
    bool isTrigger = false;  // one of the two colliders is a trigger
    BodyId body = 0;         // the body being told
    ColliderId collider = 0;
    BodyId otherBody = 0;
    ColliderId otherCollider = 0;
    std::string otherTag;          // tag of the object the other collider belongs to
    std::uint64_t otherOwner = 0;  // that object's instance number
};

class PhysicsWorld {
public:
    static constexpr float kFixedStep = 0.02f;  // 50 Hz
    static constexpr int kMaxStepsPerFrame = 8;

    explicit PhysicsWorld(PhysicsVector gravity = {0.0f, -9.81f});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void SetGravity(PhysicsVector gravity);
    PhysicsVector Gravity() const;

    // Bodies. Angles are in degrees, angular velocities in degrees per second. A dynamic
    // body has a mass of 1 whatever its colliders' size, so impulses mean the same speed
    // for every ingredient.
    BodyId CreateBody(BodyType type, PhysicsVector position, float angle = 0.0f, std::uint64_t owner = 0,
                      std::string tag = {});
    void DestroyBody(BodyId body);
    bool Exists(BodyId body) const;
    int BodyCount() const;

    void SetBodyType(BodyId body, BodyType type);
    BodyType GetBodyType(BodyId body) const;
    // A body that is not simulated neither moves nor touches anything.
    void SetSimulated(BodyId body, bool simulated);
    bool IsSimulated(BodyId body) const;
    void SetGravityScale(BodyId body, float scale);
    float GravityScale(BodyId body) const;
    void SetMass(BodyId body, float mass);
    float Mass(BodyId body) const;
    void SetVelocity(BodyId body, PhysicsVector velocity);
    PhysicsVector Velocity(BodyId body) const;
    void SetAngularVelocity(BodyId body, float degreesPerSecond);
    float AngularVelocity(BodyId body) const;
    void ApplyImpulse(BodyId body, PhysicsVector impulse);
    void ApplyTorqueImpulse(BodyId body, float impulse);
    void SetTransform(BodyId body, PhysicsVector position, float angle);
    PhysicsVector Position(BodyId body) const;
    float Angle(BodyId body) const;
    void SetTag(BodyId body, const std::string& tag);
    std::uint64_t Owner(BodyId body) const;

    // Box colliders: full size and offset from the body's origin, in the body's frame.
    ColliderId AddBoxCollider(BodyId body, PhysicsVector size, PhysicsVector offset = {},
                              bool isTrigger = false);
    void RemoveCollider(ColliderId collider);
    void SetTrigger(ColliderId collider, bool isTrigger);
    bool IsTrigger(ColliderId collider) const;
    void SetBox(ColliderId collider, PhysicsVector size, PhysicsVector offset);
    PhysicsVector BoxSize(ColliderId collider) const;
    PhysicsVector BoxOffset(ColliderId collider) const;
    BodyId ColliderBody(ColliderId collider) const;

    // Called after each step for every contact that began or ended on one of the body's
    // colliders (a trigger overlap or a collision).
    using ContactHandler = std::function<void(const PhysicsContact&)>;
    void SetContactHandler(BodyId body, ContactHandler handler);
    // Called for every contact report of every body, after the body's own handler.
    void SetGlobalContactHandler(ContactHandler handler);

    // One fixed step, then the contact reports.
    void Step();
    // Runs as many fixed steps as the frame time covers (at most kMaxStepsPerFrame; the
    // rest is dropped so a long stall does not snowball). Returns the number of steps.
    int Advance(float frameSeconds);
    int StepsTaken() const { return _steps; }

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    float _accumulator = 0;
    int _steps = 0;
};

}  // namespace sc
