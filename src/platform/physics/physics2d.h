#pragma once
// Physics on scene objects: a Rigidbody2D moves its object with the simulation, a
// BoxCollider2D gives an object (with or without a body) its box, solid or a trigger. The
// scene's world is stepped once per fixed step of the main loop (50 Hz). Contacts reach the
// colliders' events after the step, with the other collider and the tag of its object
// (the game returns an ingredient to its pool when it touches the object tagged "Ground").
#include <string>

#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/geometry.h"
#include "platform/physics/physics_world.h"

namespace sc {

class BoxCollider2D;
class Rigidbody2D;

// What a collider is told about a contact.
struct Collision2D {
    BoxCollider2D* collider = nullptr;       // the collider being told
    BoxCollider2D* otherCollider = nullptr;  // nullptr when it was destroyed meanwhile
    GameObject* otherObject = nullptr;
    std::string otherTag;  // the other object's tag when the contact happened
    bool isTrigger = false;
};

class Physics2D {
public:
    // The world of the running scenes; made on first use, stepped in every fixed step, and
    // emptied by Engine::ResetForTests.
    static PhysicsWorld& World();
    static void SetGravity(Vector2 gravity);
    static Vector2 Gravity();
    // Makes the world (World() does it too).
    static void Install();
    // One fixed step of the world, if there is one (platform/frame/frame_systems.h).
    static void FixedStep();
};

class Rigidbody2D : public Behaviour {
public:
    enum class ForceMode { Force, Impulse };

    BodyType bodyType() const;
    void SetBodyType(BodyType type);
    bool simulated() const { return _simulated; }
    void SetSimulated(bool simulated);
    float gravityScale() const;
    void SetGravityScale(float scale);
    float mass() const;
    void SetMass(float mass);
    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    // Force mode applies over the next fixed step (force x step as an impulse).
    void AddForce(Vector2 force, ForceMode mode = ForceMode::Force);
    void AddTorque(float torque, ForceMode mode = ForceMode::Force);
    Vector2 position() const;

    BodyId body() const { return _body; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class BoxCollider2D;
    friend struct PhysicsSync;
    void EnsureBody();
    void Refresh();
    BodyId _body = 0;
    bool _simulated = true;
    // Settings kept until the body exists.
    BodyType _type = BodyType::Dynamic;
    float _gravityScale = 1.0f, _mass = 1.0f;
    // The pose last written to the transform, to notice when game code moves the object.
    Vector3 _syncedPosition;
    float _syncedRotation = 0;
};

class BoxCollider2D : public Behaviour {
public:
    Vector2 size() const { return _size; }
    void SetSize(Vector2 size);
    Vector2 offset() const { return _offset; }
    void SetOffset(Vector2 offset);
    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    Rigidbody2D* attachedRigidbody() const { return _rigidbody.Get(); }

    Event<const Collision2D&> onTriggerEnter, onTriggerExit, onCollisionEnter, onCollisionExit;

    ColliderId collider() const { return _collider; }
    static BoxCollider2D* FromId(ColliderId id);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend struct PhysicsSync;
    void Build();
    void Remove();
    void ApplyBox();
    Vector2 _size{1, 1}, _offset{0, 0};
    bool _isTrigger = false;
    Handle<Rigidbody2D> _rigidbody;
    ColliderId _collider = 0;
    BodyId _ownBody = 0;  // a static body of its own when the object has no Rigidbody2D
    Vector3 _appliedScale{1, 1, 1};
    Vector3 _syncedPosition;
    float _syncedRotation = 0;
};

}  // namespace sc
