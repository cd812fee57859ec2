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
    TextureHandle dot;
    bool dotMade = false;
};

State& S() {
    static State s;
    return s;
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

ParticleSystem::ParticleSystem() {
    S().systems.push_back(this);
    ++S().version;
}
ParticleSystem::~ParticleSystem() {
    std::erase(S().systems, this);
    ++S().version;
}

void ParticleSystem::Awake() {
    Place();
}

void ParticleSystem::Start() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() { emitter.Stop(true, true); }

void ParticleSystem::Place() {
    Transform* t = transform();
    const Vector3 p = t->position(), s = t->lossyScale();
    emitter.SetPlacement({p.x, p.y, t->rotation(), s.x, s.y});
}

std::vector<ParticleSystem*> ParticleSystem::Below() const {
    std::vector<ParticleSystem*> out;
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>())
        if (p != this) out.push_back(p);
    return out;
}

void ParticleSystem::Play(bool withChildren) {
    Place();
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
    // A copy: a stop callback may create or destroy systems.
    std::vector<ParticleSystem*> systems = S().systems;
    const std::uint64_t version = S().version;
    for (ParticleSystem* p : systems) {
        // Only when the list changed meanwhile can a system of the copy be gone.
        if (S().version != version && std::find(S().systems.begin(), S().systems.end(), p) == S().systems.end())
            continue;
        if (!p->gameObject() || !p->isActiveAndEnabled()) continue;
        // An idle system (most of them, most of the time) has nothing to move or emit; Play and
        // Emit place it before they start.
        if (!p->emitter.IsPlaying(true) && p->emitter.ParticleCount(true) == 0) continue;
        p->Place();
        p->emitter.Simulate(p->useUnscaledTime ? unscaled : scaled);
    }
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
