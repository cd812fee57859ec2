/*
 * Keeps small pieces flying across the demo world and plays a looping clip on its canvas.
 * AddDemoMedia needs the two roots that BuildDemoScene leaves, and the "Foreground" sorting layer
 * registered there. It hangs a thrower under the world root and lays a tagged ground trigger. A
 * timer in the thrower launches a physics body, and the body's own trigger callback does the rest:
 * it counts the landing, starts a particle burst, plays sound and rumble, and destroys the piece.
 * The landing count is a file-wide variable, so it can be read without a pointer to the thrower.
 */
#include "app/showcase/demo_media.h"

#include <memory>
#include <string>
#include <vector>

#include "app/showcase/demo_scene.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/haptics/haptics.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/physics2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/window.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/video/video_surface.h"

namespace sc {

namespace {

// Raised by the trigger callback in DemoThrower::Throw and set back to zero by AddDemoMedia.
int g_landings = 0;

constexpr float kGroundY = -0.85f;  // the top of the button row

struct Piece {
    const char* art;
    ParticleColor crumbs;
};
// Throw picks an index with a literal bound of 3, so that number has to change together with the
// length of this table.
const Piece kPieces[] = {
    {"demo/tomato", {0.85f, 0.25f, 0.22f, 1}},
    {"demo/leaf", {0.42f, 0.75f, 0.3f, 1}},
    {"demo/bun", {0.9f, 0.62f, 0.3f, 1}},
};

// A puff of dust with crumbs flying off as a child layer; it removes itself when done.
void Burst(Transform* parent, Vector3 at, const ParticleColor& crumbColor) {
    // Only the x of the landing point is used. The puff is pinned to kGroundY, so it sits on the
    // ground line even when the piece's centre is higher.
    GameObject* go = GameObject::Create("TouchdownBurst", parent);
    go->transform()->SetPosition({at.x, kGroundY, 0});
    auto* dust = go->AddComponent<ParticleSystem>();
    ParticleSettings& d = dust->main();
    d.looping = false;
    d.duration = 0.1f;
    d.rateOverTime = 0;
    // With rateOverTime at zero the particles come from bursts alone: 8 puffs at once here, and
    // for the crumbs below 10 at once and 6 more after 0.06 seconds, inside their 0.2 second
    // duration.
    d.bursts = {{0.0f, 8}};
    d.shape = ParticleShape::Edge;
    d.radius = 0.35f;
    d.startSpeed = {0.4f, 1.2f};
    d.startLifetime = {0.35f, 0.6f};
    d.startSize = {0.4f, 0.7f};
    d.startColor = {1, 0.98f, 0.94f, 0.9f};
    d.endSizeMultiplier = 1.8f;
    d.endAlphaMultiplier = 0;
    d.space = ParticleSpace::World;
    dust->SetSortingLayerName("Foreground");
    dust->sortingOrder = 40;

    GameObject* crumbGo = GameObject::Create("Crumbs", go->transform());
    auto* crumbs = crumbGo->AddComponent<ParticleSystem>();
    ParticleSettings& c = crumbs->main();
    c.looping = false;
    c.duration = 0.2f;
    c.rateOverTime = 0;
    c.bursts = {{0.0f, 10}, {0.06f, 6}};
    c.shape = ParticleShape::Cone;
    c.angle = 55;
    c.radius = 0.2f;
    c.startSpeed = {2.5f, 4.5f};
    c.startLifetime = {0.5f, 0.8f};
    c.startSize = {0.14f, 0.26f};
    c.startColor = crumbColor;
    c.gravityModifier = 1.2f;
    c.endAlphaMultiplier = 0.2f;
    c.space = ParticleSpace::World;
    crumbs->SetSortingLayerName("Foreground");
    crumbs->sortingOrder = 41;

    // Both systems share one stop callback, so it can run twice. The handle lets a later call find
    // the object gone instead of using a dead pointer.
    Handle<GameObject> self = go;
    dust->onStopped = [self] {
        if (GameObject* g = self.Get(); g && !g->GetComponentInChildren<ParticleSystem>()->isPlaying())
            Object::Destroy(g);
    };
    crumbs->onStopped = dust->onStopped;
    dust->Play();
}

// Throws a piece every so often from alternate sides; each vanishes where it lands.
class DemoThrower : public Behaviour {
public:
    float interval = 0.9f;

protected:
    void Start() override {
        _effects.SetVolume(0.8f);
        _touchdowns = AudioClips::List("ingredient_touchdown");
        _falls = AudioClips::List("ingredient_fall");
        _music.clip = AudioClips::Get("kitchen_morning");
        _music.loop = true;
        _music.SetVolume(0);
        _music.Play();
        FadeVolume(_music, 0.5f, 3.0f);
        _wait = 0.3f;
    }
    void Update() override {
        _wait -= Time::deltaTime();
        if (_wait > 0) return;
        // The timer restarts from the full interval instead of adding it to the remainder, so a
        // long frame gives one throw and not a volley.
        _wait = interval;
        Throw();
    }
    // The fade started in Start works on _music, a member of this component, so it is stopped by
    // that address before the member goes away.
    void OnDestroy() override { Tweens::KillTarget(static_cast<const void*>(&_music)); }

private:
    void Throw() {
        // The old count picks the side and the clip index below sees the new one. The first throw
        // has 0, so it comes from the left, and then takes fall clip 1 % size.
        const bool fromLeft = _count++ % 2 == 0;
        const Piece& piece = kPieces[Random::Range(0, 3)];
        GameObject* go = GameObject::Create("Thrown", transform());
        go->tag = "Ingredient";
        go->transform()->SetPosition({fromLeft ? -4.6f : 4.6f, kGroundY + 0.5f, 0});
        go->transform()->SetLocalScale({0.7f, 0.7f, 1});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite::FromArt(piece.art);
        sr->SetSortingLayerName("Foreground");
        sr->sortingOrder = 30;
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetGravityScale(1.5f);
        auto* col = go->AddComponent<BoxCollider2D>();
        Vector2 size = sr->sprite.WorldSize();
        col->SetSize(size);
        const float side = fromLeft ? 1.0f : -1.0f;
        rb->AddForce({side * Random::Range(2.2f, 3.6f), Random::Range(9.5f, 11.5f)},
                     Rigidbody2D::ForceMode::Impulse);
        // The sign is opposite to the sideways push, so a piece thrown to the right gets a
        // negative torque and one thrown to the left a positive one.
        rb->AddTorque(-side * Random::Range(1.0f, 2.0f), Rigidbody2D::ForceMode::Impulse);
        if (!_falls.empty()) _effects.PlayOneShot(_falls[std::size_t(_count) % _falls.size()], 0.35f);

        const ParticleColor crumbs = piece.crumbs;
        Transform* root = transform();
        // It starts just above the ground: only a piece coming down counts as landing.
        col->onTriggerEnter.Add([this, root, crumbs, rb](const Collision2D& c) {
            if (c.otherTag != "Ground" || rb->velocity().y > 0) return;
            GameObject* me = c.collider->gameObject();
            ++g_landings;
            Burst(root, me->transform()->position(), crumbs);
            if (!_touchdowns.empty()) _effects.PlayOneShot(_touchdowns[_touch++ % _touchdowns.size()], 0.6f);
            Haptics::Play(HapticType::SoftImpact, false, true);
            Object::Destroy(me);
        });
    }

    AudioSource _effects, _music;
    std::vector<AudioClipPtr> _touchdowns, _falls;
    std::size_t _touch = 0;
    int _count = 0;
    float _wait = 0;
};

// Opens the sound device and the controller when the demo runs in a window; a screenshot
// or a headless run stays on the silent backends, which keep the same time.
class DemoDevices : public Behaviour {
protected:
    void Awake() override {
        if (!Window::IsWindowSystemUp()) return;
        // A backend that is already a real device is kept; only the silent one is replaced.
        if (std::string(Audio::Backend().Name()) == "null") Audio::OpenDevice();
        Haptics::UseBackend(CreateControllerHapticBackend());
    }
};

}  // namespace

int DemoMediaLandings() { return g_landings; }

void AddDemoMedia() {
    Transform* world = DemoWorldRoot();
    Transform* canvas = DemoCanvasRoot();
    // Without both roots nothing is added, and the landing count keeps its old value.
    if (!world || !canvas) return;
    g_landings = 0;
    Physics2D::Install();

    GameObject* media = GameObject::Create("Media", world);
    media->AddComponent<DemoDevices>();
    media->AddComponent<DemoThrower>();

    GameObject* ground = GameObject::Create("Ground", world);
    // The landing callback compares this tag, and it listens for trigger contacts, so both the tag
    // and SetIsTrigger are needed for a piece to land. The box reaches 7 units to either side,
    // beyond the start points at 4.6.
    ground->tag = "Ground";
    ground->transform()->SetPosition({0, kGroundY, 0});
    auto* gc = ground->AddComponent<BoxCollider2D>();
    gc->SetSize({14, 0.2f});
    gc->SetIsTrigger(true);

    // The video sits in the empty corner left of the turning star.
    GameObject* frame = CreateUIObject("VideoFrame", canvas);
    auto* frt = frame->transformAs<RectTransform>();
    frt->SetAnchors({0, 1}, {0, 1});
    frt->SetSize({300, 232});
    frt->SetAnchoredPosition({196, -520});
    Image* border = frame->AddComponent<Image>();
    border->sprite = Sprite::FromArt("demo/panel").WithBorder(24, 24, 24, 24);
    border->type = Image::Type::Sliced;
    border->raycastTarget = false;
    GameObject* screen = CreateUIObject("Video", frame->transform());
    // The margins leave 300 - 28 = 272 by 232 - 28 = 204 for the picture, which is a 4:3 shape.
    screen->transformAs<RectTransform>()->FillParent(14, 14, 14, 14);
    auto* image = screen->AddComponent<RawImage>();
    image->raycastTarget = false;
    auto* video = screen->AddComponent<VideoSurface>();
    video->player.url = "demo_toss.mp4";
    video->player.isLooping = true;
    video->player.SetVolume(0);
    video->playOnAwake = true;
}

}  // namespace sc
