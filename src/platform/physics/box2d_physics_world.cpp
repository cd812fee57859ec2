/*
 * Wraps a Box2D world behind numeric ids, with angles in degrees outside and radians inside. Ids
 * are stored in the fixtures' user data, which lets a contact reported by Box2D be traced back to
 * its collider and body records. Contacts are not handed out as they occur: they are queued as
 * copies and delivered before and after each fixed step, when handlers may change the world. Frame
 * time is gathered and spent in whole fixed steps. Any change to a body's type, mass or shapes has
 * to be followed by setting its mass again, because Box2D otherwise derives it from the shapes.
 */
#include "platform/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

namespace sc {

namespace {
// Degrees per radian, about 57.3: multiply on the way out of Box2D, divide on the way in.
constexpr float kDeg = 180.0f / std::numbers::pi_v<float>;
b2Vec2 B2(PhysicsVector v) { return {v.x, v.y}; }
PhysicsVector Pv(const b2Vec2& v) { return {v.x, v.y}; }
b2BodyType B2(BodyType t) {
    switch (t) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            return b2_dynamicBody;
    }
    return b2_staticBody;
}
}  // namespace

// Acts as the world's contact listener itself, so it must stay at one address for as long as the
// world can report to it.
struct PhysicsWorld::Impl : b2ContactListener {
    struct Collider {
        ColliderId id;
        BodyId body;
        b2Fixture* fixture;
        PhysicsVector size, offset;
        bool trigger;
    };
    // `mass` keeps the requested value even while the body is not dynamic, so it is ready if the
    // type changes later.
    struct Body {
        BodyId id;
        b2Body* body;
        std::uint64_t owner;
        std::string tag;
        float mass = 1.0f;
        ContactHandler handler;
        std::vector<ColliderId> colliders;
    };
    // Holds copies of tags and owners rather than pointers, so an Exit can still describe a body
    // destroyed before delivery.
    struct Pending {
        PhysicsContact::Kind kind;
        bool trigger;
        ColliderId a, b;
        BodyId bodyA, bodyB;
        std::string tagA, tagB;
        std::uint64_t ownerA, ownerB;
    };

    // Declared before the maps, so it is destroyed after them.
    b2World world;
    // Looked up by number only, never walked in order.
    std::unordered_map<BodyId, Body> bodies;
    std::unordered_map<ColliderId, Collider> colliders;
    // The body found last: the sync asks several things of one body in a row.
    BodyId lastFound = 0;
    // Points into `bodies`. An unordered_map keeps its elements in place when it grows, so only
    // erasing that body makes this stale; DestroyBody resets it.
    Body* lastBody = nullptr;
    std::vector<Pending> pending;
    ContactHandler global;
    // Ids start at 1 and are not reused, which leaves 0 free to mean no collider or body.
    int nextBody = 1, nextCollider = 1;

    explicit Impl(PhysicsVector g) : world(B2(g)) { world.SetContactListener(this); }

    Body* FindBody(BodyId id) {
        if (id == lastFound && lastBody) return lastBody;
        auto it = bodies.find(id);
        if (it == bodies.end()) return nullptr;
        lastFound = id;
        lastBody = &it->second;
        return lastBody;
    }
    Collider* FindCollider(ColliderId id) {
        auto it = colliders.find(id);
        return it == colliders.end() ? nullptr : &it->second;
    }

    // May run in the middle of a Box2D step, when the world is locked, so it only queues. Both
    // colliders and both bodies must still be in the maps, or the report is dropped; removal code
    // therefore erases its records after telling Box2D.
    void Record(b2Contact* contact, PhysicsContact::Kind kind) {
        auto* ca = FindCollider(ColliderId(contact->GetFixtureA()->GetUserData().pointer));
        auto* cb = FindCollider(ColliderId(contact->GetFixtureB()->GetUserData().pointer));
        if (!ca || !cb) return;
        Body* ba = FindBody(ca->body);
        Body* bb = FindBody(cb->body);
        if (!ba || !bb) return;
        pending.push_back({kind, contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor(),
                           ca->id, cb->id, ba->id, bb->id, ba->tag, bb->tag, ba->owner, bb->owner});
    }
    void BeginContact(b2Contact* c) override { Record(c, PhysicsContact::Kind::Enter); }
    void EndContact(b2Contact* c) override { Record(c, PhysicsContact::Kind::Exit); }

    // A dynamic body weighs `mass` whatever its shapes; inertia follows the shapes.
    void ApplyMass(Body& b) {
        // Box2D gives mass only to dynamic bodies. The stored mass waits until SetBodyType makes
        // the body dynamic and calls this again.
        if (b.body->GetType() != b2_dynamicBody) return;
        b.body->ResetMassData();
        b2MassData md;
        b.body->GetMassData(&md);
        if (md.mass > 0) {
            float k = b.mass / md.mass;
            // Box2D gives inertia about the body's origin, so the centre offset is taken out, the
            // rest scaled, and the offset added back with the new mass. A 2 by 2 box at offset (1,
            // 0) has mass 4 and inertia 6.67; for mass 1 that gives (6.67 - 4) * 0.25 + 1 = 1.67.
            md.I = (md.I - md.mass * b2Dot(md.center, md.center)) * k + b.mass * b2Dot(md.center, md.center);
            md.mass = b.mass;
        } else {
            // Without shapes there is nothing to scale, so the body gets its mass at the origin
            // and a small inertia, and can still move and turn.
            md.mass = b.mass;
            md.I = b.mass * 0.1f;
            md.center = b2Vec2_zero;
        }
        b.body->SetMassData(&md);
    }

    b2Fixture* MakeFixture(b2Body* body, ColliderId id, PhysicsVector size, PhysicsVector offset,
                           bool trigger) {
        b2PolygonShape box;
        // SetAsBox takes half extents. Negative sizes count as positive, and each side is at least
        // 0.01 long, so size (2, 0) gives half extents 1 and 0.005 rather than a degenerate
        // polygon.
        box.SetAsBox(std::max(0.005f, std::abs(size.x) * 0.5f), std::max(0.005f, std::abs(size.y) * 0.5f),
                     B2(offset), 0.0f);
        b2FixtureDef def;
        def.shape = &box;
        def.density = 1.0f;
        def.friction = 0.4f;
        def.restitution = 0.0f;
        def.isSensor = trigger;
        // Carries the id instead of a pointer; Record reads it back to find the collider.
        def.userData.pointer = uintptr_t(id);
        // Box2D clones the shape, so the local `box` may go out of scope.
        return body->CreateFixture(&def);
    }

    void Dispatch() {
        std::vector<Pending> batch;
        // Takes the queue away first: a handler that destroys a body or collider adds new reports
        // to `pending`, which wait for the next dispatch instead of changing the list being
        // walked.
        batch.swap(pending);
        for (const auto& p : batch) {
            // Each contact is told twice, once from each body's point of view, with self and other
            // swapped.
            for (int side = 0; side < 2; ++side) {
                BodyId self = side == 0 ? p.bodyA : p.bodyB;
                // Looked up afresh for each side, since any handler called before may have
                // destroyed the body.
                Body* b = FindBody(self);
                if (!b) continue;  // destroyed by an earlier handler
                PhysicsContact c;
                c.kind = p.kind;
                c.isTrigger = p.trigger;
                c.body = self;
                c.collider = side == 0 ? p.a : p.b;
                c.otherBody = side == 0 ? p.bodyB : p.bodyA;
                c.otherCollider = side == 0 ? p.b : p.a;
                c.otherTag = side == 0 ? p.tagB : p.tagA;
                c.otherOwner = side == 0 ? p.ownerB : p.ownerA;
                if (b->handler) {
                    // The copy also keeps the function alive if the handler destroys its own body.
                    // After the call `b` may be gone, so only `c` is used below.
                    ContactHandler h = b->handler;  // the handler may replace itself
                    h(c);
                }
                // Hears both sides of a contact, whether or not the body has a handler of its own.
                if (global) {
                    ContactHandler g = global;
                    g(c);
                }
            }
        }
    }
};

PhysicsWorld::PhysicsWorld(PhysicsVector gravity) : _impl(std::make_unique<Impl>(gravity)) {}
// The maps are destroyed before the world, so the listener is detached first to keep late contact
// reports from reaching them.
PhysicsWorld::~PhysicsWorld() { _impl->world.SetContactListener(nullptr); }

void PhysicsWorld::SetGravity(PhysicsVector g) { _impl->world.SetGravity(B2(g)); }
PhysicsVector PhysicsWorld::Gravity() const { return Pv(_impl->world.GetGravity()); }

BodyId PhysicsWorld::CreateBody(BodyType type, PhysicsVector position, float angle, std::uint64_t owner,
                                std::string tag) {
    b2BodyDef def;
    def.type = B2(type);
    def.position = B2(position);
    def.angle = angle / kDeg;
    def.angularDamping = 0.05f;
    BodyId id = _impl->nextBody++;
    def.userData.pointer = uintptr_t(id);
    b2Body* body = _impl->world.CreateBody(&def);
    auto& b = _impl->bodies[id];
    b = Impl::Body{id, body, owner, std::move(tag), 1.0f, {}, {}};
    // A new body has no shapes yet, so this takes the branch for shapeless bodies and gives it
    // mass 1.
    _impl->ApplyMass(b);
    return id;
}

void PhysicsWorld::DestroyBody(BodyId id) {
    auto* b = _impl->FindBody(id);
    if (!b) return;
    // Box2D reports the end of the body's contacts here; those reports go to the bodies it
    // touched on the next step.
    _impl->world.DestroyBody(b->body);
    // Only now may the records go: Record needed them while Box2D was ending the contacts above.
    for (ColliderId c : b->colliders) _impl->colliders.erase(c);
    // Checked after the Box2D call, because Record may have moved the cached lookup to this body
    // or to another.
    if (_impl->lastFound == id) _impl->lastBody = nullptr;
    _impl->bodies.erase(id);
}

bool PhysicsWorld::Exists(BodyId id) const { return _impl->FindBody(id) != nullptr; }
int PhysicsWorld::BodyCount() const { return int(_impl->bodies.size()); }

// Declares `b` and `body` for the method, or returns the fallback for an unknown id. Void methods
// pass an empty fallback, and the cast to void quiets the warning where `body` is not used.
#define SC_BODY(id, fallback)      \
    auto* b = _impl->FindBody(id); \
    if (!b) return fallback;       \
    b2Body* body = b->body;        \
    (void)body

void PhysicsWorld::SetBodyType(BodyId id, BodyType type) {
    SC_BODY(id, );
    body->SetType(B2(type));
    // Changing the type makes Box2D recompute mass from the shapes, so the requested mass is put
    // back.
    _impl->ApplyMass(*b);
}
BodyType PhysicsWorld::GetBodyType(BodyId id) const {
    SC_BODY(id, BodyType::Static);
    switch (body->GetType()) {
        case b2_kinematicBody:
            return BodyType::Kinematic;
        case b2_dynamicBody:
            return BodyType::Dynamic;
        default:
            return BodyType::Static;
    }
}
void PhysicsWorld::SetSimulated(BodyId id, bool simulated) {
    SC_BODY(id, );
    // Disabling ends the body's contacts in Box2D, so the bodies it touched get their Exit reports
    // with the next step.
    body->SetEnabled(simulated);
}
bool PhysicsWorld::IsSimulated(BodyId id) const {
    SC_BODY(id, false);
    return body->IsEnabled();
}
void PhysicsWorld::SetGravityScale(BodyId id, float scale) {
    SC_BODY(id, );
    body->SetGravityScale(scale);
    // A sleeping body is skipped by the solver and would not respond to the new scale until
    // something else woke it.
    body->SetAwake(true);
}
float PhysicsWorld::GravityScale(BodyId id) const {
    SC_BODY(id, 0.0f);
    return body->GetGravityScale();
}
void PhysicsWorld::SetMass(BodyId id, float mass) {
    SC_BODY(id, );
    // Kept above zero because ApplyMass scales inertia by it and Box2D needs a positive mass for a
    // dynamic body.
    b->mass = std::max(0.0001f, mass);
    _impl->ApplyMass(*b);
}
float PhysicsWorld::Mass(BodyId id) const {
    SC_BODY(id, 0.0f);
    // Box2D reports zero for bodies that are not dynamic, so those return the stored value.
    return body->GetType() == b2_dynamicBody ? body->GetMass() : b->mass;
}
void PhysicsWorld::SetVelocity(BodyId id, PhysicsVector v) {
    SC_BODY(id, );
    body->SetLinearVelocity(B2(v));
}
PhysicsVector PhysicsWorld::Velocity(BodyId id) const {
    SC_BODY(id, {});
    return Pv(body->GetLinearVelocity());
}
void PhysicsWorld::SetAngularVelocity(BodyId id, float dps) {
    SC_BODY(id, );
    body->SetAngularVelocity(dps / kDeg);
}
float PhysicsWorld::AngularVelocity(BodyId id) const {
    SC_BODY(id, 0.0f);
    return body->GetAngularVelocity() * kDeg;
}
void PhysicsWorld::ApplyImpulse(BodyId id, PhysicsVector impulse) {
    SC_BODY(id, );
    body->ApplyLinearImpulseToCenter(B2(impulse), true);
}
void PhysicsWorld::ApplyTorqueImpulse(BodyId id, float impulse) {
    SC_BODY(id, );
    body->ApplyAngularImpulse(impulse, true);
}
void PhysicsWorld::SetTransform(BodyId id, PhysicsVector p, float angle) {
    SC_BODY(id, );
    // Places the body directly, without sweeping through what lies between; contacts follow at the
    // next step.
    body->SetTransform(B2(p), angle / kDeg);
}
PhysicsVector PhysicsWorld::Position(BodyId id) const {
    SC_BODY(id, {});
    return Pv(body->GetPosition());
}
float PhysicsWorld::Angle(BodyId id) const {
    SC_BODY(id, 0.0f);
    return body->GetAngle() * kDeg;
}
void PhysicsWorld::SetTag(BodyId id, const std::string& tag) {
    SC_BODY(id, );
    // Reports already queued keep the tag the body had when the contact was recorded.
    b->tag = tag;
}
std::uint64_t PhysicsWorld::Owner(BodyId id) const {
    SC_BODY(id, 0);
    return b->owner;
}
#undef SC_BODY

ColliderId PhysicsWorld::AddBoxCollider(BodyId id, PhysicsVector size, PhysicsVector offset, bool isTrigger) {
    auto* b = _impl->FindBody(id);
    if (!b) return 0;
    ColliderId cid = _impl->nextCollider++;
    b2Fixture* f = _impl->MakeFixture(b->body, cid, size, offset, isTrigger);
    _impl->colliders[cid] = {cid, id, f, size, offset, isTrigger};
    b->colliders.push_back(cid);
    // The new shape shifts the centre and inertia and makes Box2D recompute the mass from area, so
    // the total is set back to the requested mass.
    _impl->ApplyMass(*b);
    return cid;
}

void PhysicsWorld::RemoveCollider(ColliderId cid) {
    auto* c = _impl->FindCollider(cid);
    if (!c) return;
    auto* b = _impl->FindBody(c->body);
    if (b) {
        std::erase(b->colliders, cid);
        // Ending the fixture's contacts calls Record, which looks this collider up, so the map
        // entry is erased only after this.
        b->body->DestroyFixture(c->fixture);
        _impl->ApplyMass(*b);
    }
    _impl->colliders.erase(cid);
}

void PhysicsWorld::SetTrigger(ColliderId cid, bool isTrigger) {
    auto* c = _impl->FindCollider(cid);
    if (!c || c->trigger == isTrigger) return;
    c->trigger = isTrigger;
    c->fixture->SetSensor(isTrigger);
}
bool PhysicsWorld::IsTrigger(ColliderId cid) const {
    auto* c = _impl->FindCollider(cid);
    return c && c->trigger;
}

void PhysicsWorld::SetBox(ColliderId cid, PhysicsVector size, PhysicsVector offset) {
    auto* c = _impl->FindCollider(cid);
    if (!c) return;
    auto* b = _impl->FindBody(c->body);
    if (!b) return;
    // The shape is replaced rather than resized, under the same collider id. A touching collider
    // therefore reports an Exit, and an Enter again if the new box still overlaps at the next
    // step.
    b->body->DestroyFixture(c->fixture);
    c->fixture = _impl->MakeFixture(b->body, cid, size, offset, c->trigger);
    c->size = size;
    c->offset = offset;
    _impl->ApplyMass(*b);
}
PhysicsVector PhysicsWorld::BoxSize(ColliderId cid) const {
    auto* c = _impl->FindCollider(cid);
    return c ? c->size : PhysicsVector{};
}
PhysicsVector PhysicsWorld::BoxOffset(ColliderId cid) const {
    auto* c = _impl->FindCollider(cid);
    return c ? c->offset : PhysicsVector{};
}
BodyId PhysicsWorld::ColliderBody(ColliderId cid) const {
    auto* c = _impl->FindCollider(cid);
    return c ? c->body : 0;
}

void PhysicsWorld::SetContactHandler(BodyId id, ContactHandler handler) {
    if (auto* b = _impl->FindBody(id)) b->handler = std::move(handler);
}
void PhysicsWorld::SetGlobalContactHandler(ContactHandler handler) { _impl->global = std::move(handler); }

void PhysicsWorld::Step() {
    // Reports raised outside a step (a body destroyed while touching) go out first.
    _impl->Dispatch();
    // The last two arguments are the solver's velocity and position iterations.
    _impl->world.Step(kFixedStep, 8, 3);
    ++_steps;
    // Delivers this step's contacts once the world is unlocked, so handlers may create, move or
    // destroy bodies.
    _impl->Dispatch();
}

// Returns the number of steps run. Time short of a whole step waits for later frames: a frame
// worth two and a half steps runs two and carries half.
int PhysicsWorld::Advance(float frameSeconds) {
    if (!(frameSeconds > 0)) return 0;
    _accumulator += frameSeconds;
    int n = 0;
    // The tolerance lets a step run when rounding leaves the sum just short of it.
    while (_accumulator >= kFixedStep - 1e-6f && n < kMaxStepsPerFrame) {
        _accumulator -= kFixedStep;
        Step();
        ++n;
    }
    // After hitting the step limit, at most one step of backlog is kept, so a long stall does not
    // make the following frames race to catch up.
    if (n == kMaxStepsPerFrame) _accumulator = std::min(_accumulator, kFixedStep);
    return n;
}

}  // namespace sc
