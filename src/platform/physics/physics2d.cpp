/*
 * Ties scene objects to one shared PhysicsWorld held in a function-local State. Components create
 * their bodies and colliders there when they awake or are enabled, and register in its lists. A
 * fixed step pushes poses and scales changed by game code into the world, steps it, lets Route
 * pass the contacts to the colliders' events, and copies body poses back to the transforms. The
 * synced pose kept on each component is how both directions recognise a move made by game code.
 */
#include "platform/physics/physics2d.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/time.h"

namespace sc {

namespace {

struct State {
    std::unique_ptr<PhysicsWorld> world;
    // Keeps the reset listener to a single registration, since Install runs again on every World()
    // call.
    bool resetHooked = false;
    std::vector<Rigidbody2D*> bodies;
    std::uint64_t bodiesVersion = 0;  // counts every change of `bodies`
    std::map<ColliderId, Handle<BoxCollider2D>> colliders;
    std::vector<BoxCollider2D*> staticColliders;  // colliders with a static body of their own
};

State& S() {
    static State s;
    return s;
}

PhysicsVector Pv(Vector2 v) { return {v.x, v.y}; }
PhysicsVector Pv(Vector3 v) { return {v.x, v.y}; }
Vector2 V2(PhysicsVector v) { return {v.x, v.y}; }

// Compares x, y and the angle with small tolerances, so rounding does not count as a move. z is
// left out: changing only an object's depth leaves its body alone. Angles are compared as plain
// numbers, so 0 and 360 count as different.
bool Moved(Vector3 a, Vector3 b, float ra, float rb) {
    return std::abs(a.x - b.x) > 1e-5f || std::abs(a.y - b.y) > 1e-5f || std::abs(ra - rb) > 1e-4f;
}

// Turns one report into an event on the collider being told. A report whose collider is no longer
// registered is dropped, which happens when an earlier handler of the same step disabled it.
void Route(const PhysicsContact& c) {
    auto& map = S().colliders;
    auto self = map.find(c.collider);
    if (self == map.end()) return;
    BoxCollider2D* me = self->second.Get();
    if (!me) return;
    Collision2D info;
    info.collider = me;
    info.isTrigger = c.isTrigger;
    if (auto other = map.find(c.otherCollider); other != map.end()) info.otherCollider = other->second.Get();
    if (info.otherCollider) {
        info.otherObject = info.otherCollider->gameObject();
        // The tag is handed to the body only at creation, so the object's current tag is used
        // while the other collider is registered, and the report's copy otherwise.
        info.otherTag = info.otherObject->tag;
    } else {
        info.otherTag = c.otherTag;
    }
    const bool enter = c.kind == PhysicsContact::Kind::Enter;
    if (c.isTrigger)
        (enter ? me->onTriggerEnter : me->onTriggerExit).Invoke(info);
    else
        (enter ? me->onCollisionEnter : me->onCollisionExit).Invoke(info);
}

}  // namespace

// Keeps bodies and transforms in step around each fixed step.
struct PhysicsSync {
    static void Before() {
        PhysicsWorld& w = *S().world;
        for (Rigidbody2D* rb : S().bodies) {
            if (!rb->_body) continue;
            Transform* t = rb->transform();
            // Game code moved the object (or it was just made): the body jumps there.
            if (Moved(t->position(), rb->_syncedPosition, t->rotation(), rb->_syncedRotation)) {
                // Recording the pose along with the jump keeps After from taking this same move
                // for one made by a contact handler.
                w.SetTransform(rb->_body, Pv(t->position()), t->rotation());
                rb->_syncedPosition = t->position();
                rb->_syncedRotation = t->rotation();
            }
        }
        for (BoxCollider2D* c : S().staticColliders) {
            Transform* t = c->transform();
            if (c->_ownBody && Moved(t->position(), c->_syncedPosition, t->rotation(), c->_syncedRotation)) {
                w.SetTransform(c->_ownBody, Pv(t->position()), t->rotation());
                c->_syncedPosition = t->position();
                c->_syncedRotation = t->rotation();
            }
        }
        for (auto& [id, handle] : S().colliders)
            if (BoxCollider2D* c = handle.Get()) {
                // Scale has no notification here, so it is polled. ApplyBox stores the scale it
                // used, so the box is set once per change and not on every step.
                Vector3 s = c->transform()->lossyScale();
                if (std::abs(s.x - c->_appliedScale.x) > 1e-4f || std::abs(s.y - c->_appliedScale.y) > 1e-4f)
                    c->ApplyBox();
            }
    }
    static void After() {
        PhysicsWorld& w = *S().world;
        // A copy: a contact handler may destroy or disable bodies.
        std::vector<Rigidbody2D*> bodies = S().bodies;
        const std::uint64_t version = S().bodiesVersion;
        for (Rigidbody2D* rb : bodies) {
            // Only when the list changed meanwhile can a body of the copy be gone.
            if (S().bodiesVersion != version &&
                std::find(S().bodies.begin(), S().bodies.end(), rb) == S().bodies.end())
                continue;
            // Static and unsimulated bodies are not moved by the step, so their transforms stay
            // under the control of game code.
            if (!rb->_body || !w.IsSimulated(rb->_body) || w.GetBodyType(rb->_body) == BodyType::Static)
                continue;
            Transform* t = rb->transform();
            // Moved by a contact handler during the step: that placement wins.
            if (Moved(t->position(), rb->_syncedPosition, t->rotation(), rb->_syncedRotation)) continue;
            PhysicsVector p = w.Position(rb->_body);
            // Starting from the current position keeps the object's z, which the 2D body does not
            // know.
            Vector3 pos = t->position();
            pos.x = p.x;
            pos.y = p.y;
            t->SetPosition(pos);
            t->SetRotation(w.Angle(rb->_body));
            // Read back from the transform, not from the body, so the next comparison sees exactly
            // what the transform reports.
            rb->_syncedPosition = t->position();
            rb->_syncedRotation = t->rotation();
        }
    }
};

void Physics2D::Install() {
    State& s = S();
    if (!s.resetHooked) {
        s.resetHooked = true;
        Engine::AddResetListener([] {
            State& st = S();
            st.bodies.clear();
            ++st.bodiesVersion;
            st.colliders.clear();
            st.staticColliders.clear();
            if (st.world) {
                // The new world takes over the gravity in force, but the contact handler belonged
                // to the old world and has to be set again.
                PhysicsVector g = st.world->Gravity();
                st.world = std::make_unique<PhysicsWorld>(g);
                st.world->SetGlobalContactHandler(Route);
            }
        });
    }
    if (!s.world) {
        s.world = std::make_unique<PhysicsWorld>();
        s.world->SetGlobalContactHandler(Route);
    }
}

void Physics2D::FixedStep() {
    if (!S().world) return;
    PhysicsSync::Before();
    // Step hands out the contacts before it returns, so handlers run between Before and After, and
    // After can respect the moves they made.
    S().world->Step();
    PhysicsSync::After();
}

PhysicsWorld& Physics2D::World() {
    Install();
    return *S().world;
}

void Physics2D::SetGravity(Vector2 g) { World().SetGravity(Pv(g)); }
Vector2 Physics2D::Gravity() { return V2(World().Gravity()); }

// ---- Rigidbody2D ---------------------------------------------------------------------------

void Rigidbody2D::EnsureBody() {
    if (_body) return;
    PhysicsWorld& w = Physics2D::World();
    Transform* t = transform();
    _body = w.CreateBody(_type, Pv(t->position()), t->rotation(),
                         std::uint64_t(gameObject()->GetInstanceID()), gameObject()->tag);
    w.SetGravityScale(_body, _gravityScale);
    w.SetMass(_body, _mass);
    // The body stays inert until Refresh finds the component active, so one made early by
    // SetVelocity does not start falling.
    w.SetSimulated(_body, false);
    _syncedPosition = t->position();
    _syncedRotation = t->rotation();
    S().bodies.push_back(this);
    ++S().bodiesVersion;
}

void Rigidbody2D::Awake() { EnsureBody(); }

void Rigidbody2D::Refresh() {
    if (_body) Physics2D::World().SetSimulated(_body, _simulated && isActiveAndEnabled());
}

void Rigidbody2D::OnEnable() {
    EnsureBody();
    // Wherever the object is now, the body starts from there.
    Transform* t = transform();
    Physics2D::World().SetTransform(_body, Pv(t->position()), t->rotation());
    _syncedPosition = t->position();
    _syncedRotation = t->rotation();
    Refresh();
}

void Rigidbody2D::OnDisable() {
    if (_body) Physics2D::World().SetSimulated(_body, false);
}

// Goes to S().world directly, because World() would create a world merely to destroy a body in it.
// Raising the version tells a running After to check its copied list.
void Rigidbody2D::OnDestroy() {
    if (!_body) return;
    std::erase(S().bodies, this);
    ++S().bodiesVersion;
    if (S().world) S().world->DestroyBody(_body);
    _body = 0;
}

BodyType Rigidbody2D::bodyType() const { return _type; }
void Rigidbody2D::SetBodyType(BodyType type) {
    _type = type;
    if (_body) Physics2D::World().SetBodyType(_body, type);
}
void Rigidbody2D::SetSimulated(bool simulated) {
    _simulated = simulated;
    Refresh();
}
float Rigidbody2D::gravityScale() const { return _gravityScale; }
void Rigidbody2D::SetGravityScale(float scale) {
    _gravityScale = scale;
    if (_body) Physics2D::World().SetGravityScale(_body, scale);
}
float Rigidbody2D::mass() const { return _mass; }
void Rigidbody2D::SetMass(float mass) {
    _mass = mass;
    if (_body) Physics2D::World().SetMass(_body, mass);
}
Vector2 Rigidbody2D::velocity() const { return _body ? V2(Physics2D::World().Velocity(_body)) : Vector2{}; }
void Rigidbody2D::SetVelocity(Vector2 v) {
    EnsureBody();
    Physics2D::World().SetVelocity(_body, Pv(v));
}
float Rigidbody2D::angularVelocity() const {
    return _body ? Physics2D::World().AngularVelocity(_body) : 0.0f;
}
void Rigidbody2D::SetAngularVelocity(float dps) {
    EnsureBody();
    Physics2D::World().SetAngularVelocity(_body, dps);
}
void Rigidbody2D::AddForce(Vector2 force, ForceMode mode) {
    EnsureBody();
    // A force acts for one step: 10 becomes an impulse of 10 x 0.02 = 0.2. A lasting push
    // therefore needs a call in every fixed step, while Impulse mode passes the value unchanged.
    const float k = mode == ForceMode::Impulse ? 1.0f : PhysicsWorld::kFixedStep;
    Physics2D::World().ApplyImpulse(_body, Pv(force * k));
}
void Rigidbody2D::AddTorque(float torque, ForceMode mode) {
    EnsureBody();
    const float k = mode == ForceMode::Impulse ? 1.0f : PhysicsWorld::kFixedStep;
    Physics2D::World().ApplyTorqueImpulse(_body, torque * k);
}
// Reads the body, so after game code moves the object this still gives the old place until the
// next Before or OnEnable.
Vector2 Rigidbody2D::position() const {
    return _body ? V2(Physics2D::World().Position(_body))
                 : Vector2{transform()->position().x, transform()->position().y};
}

// ---- BoxCollider2D -------------------------------------------------------------------------

BoxCollider2D* BoxCollider2D::FromId(ColliderId id) {
    auto it = S().colliders.find(id);
    return it == S().colliders.end() ? nullptr : it->second.Get();
}

// A mirrored object has a negative scale: the size takes its absolute value, while the offset
// keeps the sign and changes sides. Size 2 and offset 0.5 at scale -3 give a width of 6 and an
// offset of -1.5.
void BoxCollider2D::ApplyBox() {
    if (!_collider) return;
    Vector3 s = transform()->lossyScale();
    _appliedScale = s;
    Physics2D::World().SetBox(_collider, {_size.x * std::abs(s.x), _size.y * std::abs(s.y)},
                              {_offset.x * s.x, _offset.y * s.y});
}

void BoxCollider2D::Build() {
    if (_collider) return;
    PhysicsWorld& w = Physics2D::World();
    Rigidbody2D* rb = GetComponent<Rigidbody2D>();
    BodyId body;
    if (rb) {
        // The collider may be enabled before the rigidbody has awoken, so the body is made here if
        // needed.
        rb->EnsureBody();
        _rigidbody = rb;
        body = rb->_body;
    } else {
        Transform* t = transform();
        _ownBody = w.CreateBody(BodyType::Static, Pv(t->position()), t->rotation(),
                                std::uint64_t(gameObject()->GetInstanceID()), gameObject()->tag);
        _syncedPosition = t->position();
        _syncedRotation = t->rotation();
        body = _ownBody;
        S().staticColliders.push_back(this);
    }
    // The unit box is only a placeholder. ApplyBox does nothing without a collider id, so the id
    // must be stored before it sets the real size.
    _collider = w.AddBoxCollider(body, {1, 1}, {}, _isTrigger);
    ApplyBox();
    S().colliders[_collider] = this;
}

// Clearing both ids at the end makes the OnDestroy that follows an OnDisable harmless, and lets a
// later OnEnable build afresh. The static list is updated before _ownBody is cleared, since that
// id decides whether this collider is listed.
void BoxCollider2D::Remove() {
    if (!_collider) return;
    S().colliders.erase(_collider);
    if (S().world) {
        S().world->RemoveCollider(_collider);
        if (_ownBody) S().world->DestroyBody(_ownBody);
    }
    if (_ownBody) std::erase(S().staticColliders, this);
    _collider = 0;
    _ownBody = 0;
}

void BoxCollider2D::Awake() {}
void BoxCollider2D::OnEnable() { Build(); }
void BoxCollider2D::OnDisable() { Remove(); }
void BoxCollider2D::OnDestroy() { Remove(); }

// Before Build the value is merely kept, and Build applies it through ApplyBox.
void BoxCollider2D::SetSize(Vector2 size) {
    _size = size;
    ApplyBox();
}
void BoxCollider2D::SetOffset(Vector2 offset) {
    _offset = offset;
    ApplyBox();
}
void BoxCollider2D::SetIsTrigger(bool isTrigger) {
    _isTrigger = isTrigger;
    if (_collider) Physics2D::World().SetTrigger(_collider, isTrigger);
}

}  // namespace sc
