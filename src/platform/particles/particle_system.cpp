#include "platform/particles/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/render/sprite.h"
#include "platform/render/texture_store.h"

namespace sc {

namespace {

struct State {
    std::vector<ParticleSystem*> systems;
    // Counts every change of the list, so a walk notices when callbacks changed it.
    std::uint64_t version = 0;
    // The systems (places in `systems`) that were active and busy when the last particle phase
    // ended, or may have become so since; good while `version`, the emitters' wakes and the
    // enabling of systems (`enables`) are as they were then.
    std::vector<std::size_t> busy;
    bool busyKnown = false;
    std::uint64_t busyVersion = 0, busyWakes = 0, busyEnables = 0;
    std::uint64_t enables = 0;
    // While a phase walks the list: the list as it was when the phase began, copied only once a
    // system comes or goes meanwhile (most phases see no change and copy nothing).
    bool walking = false, walkCopied = false;
    std::vector<ParticleSystem*> walked;
    TextureHandle dot;
    bool dotMade = false;
};

State& S() {
    static State s;
    return s;
}

// Before the list changes: a phase walking it keeps the list it began with.
void KeepWalkedList(State& s) {
    if (s.walking && !s.walkCopied) {
        s.walked = s.systems;
        s.walkCopied = true;
    }
}

// A round dot with a soft edge, for systems without a picture.
constexpr int kDotSide = 32;
bool DrawDot(std::vector<std::uint8_t>& px) {
    px.assign(kDotSide * kDotSide * 4, 255);
    for (int y = 0; y < kDotSide; ++y)
        for (int x = 0; x < kDotSide; ++x) {
            const float dx = (x + 0.5f) / kDotSide * 2 - 1, dy = (y + 0.5f) / kDotSide * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp((1.0f - r) * 4.0f, 0.0f, 1.0f);
            px[(y * kDotSide + x) * 4 + 3] = std::uint8_t(a * 255 + 0.5f);
        }
    return true;
}

TextureHandle Dot() {
    State& s = S();
    if (s.dotMade && TextureStore::Instance().Page(s.dot.page)) return s.dot;
    std::vector<std::uint8_t> px;
    DrawDot(px);
    s.dot = TextureStore::Instance().Create(kDotSide, kDotSide, px.data(), false, DrawDot);
    s.dotMade = true;
    return s.dot;
}

}  // namespace

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    ++S().enables;  // an inactive system may have been played meanwhile
}

ParticleSystem::ParticleSystem() {
    KeepWalkedList(S());
    S().systems.push_back(this);
    ++S().version;
}
ParticleSystem::~ParticleSystem() {
    KeepWalkedList(S());
    std::erase(S().systems, this);
    ++S().version;
}

void ParticleSystem::Awake() { Place(); }

void ParticleSystem::Start() {
    // Only this system starts here; those on objects below go by their own playOnAwake.
    if (playOnAwake) Play(false);
}

// Particles are cleared too: SimulateAll skips a disabled system, so they would stay frozen and
// show up again once it is enabled.
void ParticleSystem::OnDisable() { emitter.Stop(true, true); }

void ParticleSystem::Place() {
    Transform* t = transform();
    const Vector3 p = t->position(), s = t->lossyScale();
    emitter.SetPlacement({p.x, p.y, t->rotation(), s.x, s.y});
}

// Callers pass withChildren = false to each system returned, since the list already holds the
// deeper ones and they would otherwise be handled repeatedly.
std::vector<ParticleSystem*> ParticleSystem::Below() const {
    std::vector<ParticleSystem*> out;
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>())
        if (p != this) out.push_back(p);
    return out;
}

void ParticleSystem::Play(bool withChildren) {
    Place();
    // The hook reads onStopped when it fires, so a callback assigned after Play still counts. The
    // copy keeps the function alive if it replaces onStopped while running.
    emitter.onStopped = [this] {
        if (onStopped) {
            auto callback = onStopped;
            callback();
        }
    };
    emitter.Play(true);
    if (withChildren)
        for (ParticleSystem* p : Below()) p->Play(false);
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    emitter.Stop(true, clear);
    if (withChildren)
        for (ParticleSystem* p : Below()) p->Stop(false, clear);
}

void ParticleSystem::Clear(bool withChildren) {
    emitter.Clear(true);
    if (withChildren)
        for (ParticleSystem* p : Below()) p->Clear(false);
}

bool ParticleSystem::isPlaying(bool withChildren) const {
    if (emitter.IsPlaying(true)) return true;
    if (withChildren)
        for (ParticleSystem* p : Below())
            if (p->emitter.IsPlaying(true)) return true;
    return false;
}

int ParticleSystem::particleCount(bool withChildren) const {
    int n = emitter.ParticleCount(true);
    if (withChildren)
        for (ParticleSystem* p : Below()) n += p->emitter.ParticleCount(true);
    return n;
}

void ParticleSystem::SimulateAll(float scaled, float unscaled) {
    State& s = S();
    // A stop callback may create or destroy systems: the walk goes over the list as it was when
    // the phase began (copied only if it changes; a phase inside a phase copies it at once).
    std::vector<ParticleSystem*> own;
    const bool nested = s.walking;
    if (nested) own = s.systems;
    struct Walking {
        State& s;
        bool nested;
        explicit Walking(State& st, bool n) : s(st), nested(n) {
            if (nested) return;
            s.walking = true;
            s.walkCopied = false;
        }
        ~Walking() {
            if (nested) return;
            s.walking = false;
            s.walkCopied = false;
            s.walked.clear();
        }
    } walking(s, nested);
    auto systemsAt = [&](std::size_t i) {
        return nested ? own[i] : s.walkCopied ? s.walked[i] : s.systems[i];
    };
    const std::size_t count = s.systems.size();
    const std::uint64_t version = s.version;
    auto unchanged = [&s] { return s.enables == s.busyEnables && ParticleEmitter::Wakes() == s.busyWakes; };
    // Runs the system at `i` of the copy; whether it was busy.
    auto run = [&](std::size_t i) {
        ParticleSystem* p = systemsAt(i);
        // Only when the list changed meanwhile can a system of the copy be gone.
        if (s.version != version && std::find(s.systems.begin(), s.systems.end(), p) == s.systems.end())
            return false;
        if (!p->gameObject() || !p->isActiveAndEnabled()) return false;
        // An idle system (most of them, most of the time) has nothing to move or emit; Play and
        // Emit place it before they start.
        if (!p->emitter.IsPlaying(true) && p->emitter.ParticleCount(true) == 0) return false;
        p->Place();
        p->emitter.Simulate(p->useUnscaledTime ? unscaled : scaled);
        return true;
    };
    std::vector<std::size_t> busy;
    std::size_t next = 0;  // where a walk of every system starts
    if (s.busyKnown && s.busyVersion == version && unchanged()) {
        // Nothing woke since the last phase: only the systems busy then can be busy now. Should a
        // stop callback wake one, the rest of the list is walked whole from there on.
        const std::vector<std::size_t> known = s.busy;
        next = count;
        for (std::size_t i : known) {
            if (run(i)) busy.push_back(i);
            if (!unchanged()) {
                next = i + 1;
                break;
            }
        }
    } else {
        s.busyWakes = ParticleEmitter::Wakes();
        s.busyEnables = s.enables;
    }
    for (std::size_t i = next; i < count; ++i)
        if (run(i)) busy.push_back(i);
    // What is known holds for the next phase only if nothing woke or came or went meanwhile.
    s.busyKnown = s.version == version && unchanged();
    s.busy = std::move(busy);
    s.busyVersion = version;
}

void ParticleSystem::Draw(RenderContext& ctx) {
    _drawn.clear();
    emitter.CollectWorld(_drawn);
    if (_drawn.empty()) return;
    static const std::uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    constexpr float kRad = std::numbers::pi_v<float> / 180.0f;
    for (const DrawnParticle& d : _drawn) {
        if (d.color.a <= 0.0f || d.size <= 0.0f) continue;
        const float px = d.size * ctx.pixelsPerUnit;
        TextureHandle tex =
            d.settings->texture.empty() ? Dot() : Sprite::FromArt(d.settings->texture).TextureFor(px, px);
        // c and s already include the half size. Size 2 at rotation 0 gives c = 1, s = 0 and
        // corners (-1,1), (1,1), (1,-1), (-1,-1); positive angles turn counterclockwise.
        const float h = d.size * 0.5f, c = std::cos(d.rotation * kRad) * h,
                    s = std::sin(d.rotation * kRad) * h;
        // Corners: top-left, top-right, bottom-right, bottom-left.
        const float cx[4] = {-c - s, c - s, c + s, -c + s};
        const float cy[4] = {-s + c, s + c, s - c, -s - c};
        const float u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
        DrawVertex q[4];
        for (int i = 0; i < 4; ++i)
            q[i] = {d.x + cx[i], d.y + cy[i], u[i], v[i], d.color.r, d.color.g, d.color.b, d.color.a};
        ctx.SubmitWorld(tex, q, 4, kQuad, 6, color);
    }
}

}  // namespace sc
