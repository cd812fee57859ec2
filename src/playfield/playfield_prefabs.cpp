/*
 * Builds the play field's objects in code. A builder creates a root object, adds its components
 * and children, stores pointers to those parts in the fields of the root's main component and
 * returns the root. Those pointers have to be in place before the components wake, which is why
 * the larger builders open an ObjectBuildScope before creating anything. Small helpers cover the
 * repeated work: particle systems, interface rectangles and images. Some builders are passed on as
 * functions, so that their owner can make further pieces whenever it needs them.
 */
#include "playfield/playfield_prefabs.h"

#include <cmath>
#include <vector>

#include "platform/particles/particle_system.h"
#include "platform/physics/physics2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/skeleton/bone_follower.h"
#include "platform/skeleton/interface_skeleton.h"
#include "platform/skeleton/world_skeleton.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "playfield/clouds_controller.h"
#include "playfield/emoji_particles.h"
#include "playfield/fire_particles.h"
#include "playfield/foot_step_particle_system.h"
#include "playfield/ingredient.h"
#include "playfield/ingredient_button.h"
#include "playfield/ingredient_panel.h"
#include "playfield/ingredient_rain.h"
#include "playfield/ingredient_rain_particle.h"
#include "playfield/ingredient_touchdown_particle_system.h"
#include "playfield/ingredient_trail.h"
#include "playfield/interactable_event_trigger.h"
#include "playfield/outline_controller.h"
#include "playfield/plate.h"
#include "playfield/playfield_skeleton_names.h"
#include "playfield/recipe_scroll.h"
#include "playfield/recipe_scroll_outline_controller.h"

namespace sc::playfield_prefabs {

namespace {

// Assigns the whole settings block, so a field the caller left alone keeps the default of
// ParticleSettings. The sorting order is also set on the component itself, next to the copy inside
// the settings.
ParticleSystem* AddSystem(GameObject* go, const ParticleSettings& s) {
    auto* p = go->AddComponent<ParticleSystem>();
    p->main() = s;
    p->sortingOrder = s.sortingOrder;
    return p;
}

// A puff of pale dust along the landing edge, and crumbs thrown up and falling back.
IngredientTouchdownParticleSystem* MakeTouchdown(Transform* parent) {
    // The dust system sits on the same object as the touchdown component, while the two kinds of
    // crumbs get child objects, because one object here carries one particle system. The component
    // reaches them through `dust` and `pieces`, the larger crumbs first.
    GameObject* go = GameObject::Create("TouchdownParticles", parent);
    auto* td = go->AddComponent<IngredientTouchdownParticleSystem>();
    ParticleSettings dust;
    dust.duration = 0.6f;
    dust.looping = false;
    // With no steady rate, all the dust comes from the single burst of 10. The cap of 20 leaves
    // room for a second burst while the first is still in the air.
    dust.rateOverTime = 0;
    dust.bursts = {{0, 10, 1, 0}};
    dust.startLifetime = {0.35f, 0.6f};
    dust.startSpeed = {0.6f, 1.6f};
    dust.startSize = {0.35f, 0.6f};
    // Each puff spreads as it fades: one that starts 0.6 across ends at 0.6 * 1.8 = 1.08, by then
    // fully transparent.
    dust.endSizeMultiplier = 1.8f;
    dust.endAlphaMultiplier = 0;
    dust.startColor = {1, 0.97f, 0.9f, 0.55f};
    dust.drag = 2.5f;
    dust.shape = ParticleShape::Edge;
    dust.radius = 1.1f;
    // World space leaves the dust where it was thrown up, even when the ingredient moves on
    // afterwards.
    dust.space = ParticleSpace::World;
    dust.maxParticles = 20;
    td->dust = AddSystem(go, dust);
    // The first pass makes 8 larger, faster crumbs, the second 12 smaller, slower ones. The shared
    // cap of 24 holds three bursts of the first kind or two of the second.
    for (int k = 0; k < 2; ++k) {
        GameObject* pg = GameObject::Create(k == 0 ? "Crumbs" : "SmallCrumbs", go->transform());
        ParticleSettings c;
        c.duration = 0.8f;
        c.looping = false;
        c.rateOverTime = 0;
        c.bursts = {{0, k == 0 ? 8 : 12, 1, 0}};
        c.startLifetime = {0.45f, 0.8f};
        c.startSpeed = k == 0 ? ParticleRange{2.5f, 4.5f} : ParticleRange{1.5f, 3.5f};
        c.startSize = k == 0 ? ParticleRange{0.12f, 0.2f} : ParticleRange{0.06f, 0.11f};
        c.startRotation = {0, 360};
        c.angularVelocity = {-360, 360};
        // Gravity is what turns the upward throw into a fall within the crumbs' life of at most
        // 0.8 seconds.
        c.gravityModifier = 0.9f;
        c.endAlphaMultiplier = 0.2f;
        c.shape = ParticleShape::Cone;
        c.angle = 70;
        c.radius = 0.9f;
        c.space = ParticleSpace::World;
        c.maxParticles = 24;
        td->pieces.push_back(AddSystem(pg, c));
    }
    return td;
}

IngredientTrail* MakeTrail(Transform* parent) {
    GameObject* go = GameObject::Create("Trail", parent);
    auto* tr = go->AddComponent<TrailRenderer>();
    // A short speed streak narrower than the layer, fading out well before its tail, so a long
    // fall down a tall tower reads as motion rather than as a flat band over the dish; its sides
    // fade out, so it is a streak rather than a see-through sheet.
    tr->time = IngredientTrail::kStreakTime;
    tr->startWidth = 0.9f;
    tr->endWidth = 0.0f;
    tr->minVertexDistance = 0.08f;
    tr->softEdge = 0.8f;
    // Starts switched off, so an ingredient that is merely spawned or moved into place leaves no
    // streak. Emission has to be turned on for a fall.
    tr->emitting = false;
    // White at both ends leaves the colour untinted; the second list shapes the opacity. It climbs
    // from 0 to 0.6 within the first tenth of the streak, is down to 0.3 at 0.45 and reaches 0 at
    // the end, so neither end shows a hard cut.
    tr->colorGradient.SetKeys({{Color::white(), 0}, {Color::white(), 1}},
                              {{0.0f, 0}, {0.6f, 0.1f}, {0.3f, 0.45f}, {0.0f, 1}});
    auto* trail = go->AddComponent<IngredientTrail>();
    trail->trail = tr;
    return trail;
}

// Soft body, additive core, wide glow and rising sparks, all trailing in the world.
FireParticles* MakeFire(Transform* parent) {
    GameObject* go = GameObject::Create("FireParticles", parent);
    auto* fire = go->AddComponent<FireParticles>();
    ParticleSettings root;
    // The root system has no rate and is given no bursts; it stands as `main` above the four child
    // layers that make the visible flames.
    root.rateOverTime = 0;
    root.looping = true;
    root.duration = 1;
    fire->main = AddSystem(go, root);
    // Builds one flame layer as a child of the fire object. Shape, fading and cap are common to
    // all four layers; the arguments carry what tells them apart. The cap of 60 is well above what
    // the rates need: the densest layer emits 40 a second living at most 0.4 seconds, about 16
    // alive at once.
    auto layer = [&](const char* name, ParticleColor color, ParticleRange size, ParticleRange life,
                     float rate, ParticleRange speed) {
        GameObject* lg = GameObject::Create(name, go->transform());
        ParticleSettings s;
        s.looping = true;
        s.duration = 1;
        s.rateOverTime = rate;
        s.startLifetime = life;
        s.startSpeed = speed;
        s.startSize = size;
        s.startColor = color;
        s.endSizeMultiplier = 0.4f;
        s.endAlphaMultiplier = 0;
        s.shape = ParticleShape::Circle;
        s.radius = 0.55f;
        s.arc = 120;
        // In world space the flames stay behind a falling ingredient and form a tail instead of
        // moving along with it.
        s.space = ParticleSpace::World;
        s.maxParticles = 60;
        return AddSystem(lg, s);
    };
    fire->fireAlpha =
        layer("FireAlpha", {1.0f, 0.45f, 0.12f, 0.8f}, {0.9f, 1.3f}, {0.25f, 0.4f}, 40, {0.5f, 1.2f});
    fire->fireAdd = layer("FireAdd", {1.0f, 0.85f, 0.3f, 0.9f}, {0.5f, 0.8f}, {0.2f, 0.3f}, 40, {0.5f, 1.0f});
    // Few but large: 12 a second living up to 0.3 seconds is three or four at a time, each about
    // twice the size of a body flame and much fainter.
    fire->fireGlow =
        layer("FireGlow", {1.0f, 0.6f, 0.2f, 0.35f}, {1.8f, 2.2f}, {0.2f, 0.3f}, 12, {0.1f, 0.3f});
    // Sparks are small, fast and longest lived, so they outrun the other layers: at 3.5 units a
    // second for 0.6 seconds one can travel about 2.1 units.
    fire->fireSparks =
        layer("FireSparks", {1.0f, 0.95f, 0.6f, 1.0f}, {0.08f, 0.14f}, {0.3f, 0.6f}, 20, {2.0f, 3.5f});
    return fire;
}

}  // namespace

GameObject* MakeIngredient() {
    ObjectBuildScope scope;  // everything wakes once the tree is whole
    GameObject* go = GameObject::Create("Ingredient");
    // This is the scale of the bare template. RecipeScroll sets its own scale when it spawns a
    // piece and grows it to the ingredient's defaultScale during the entrance.
    go->transform()->SetLocalScale({kIngredientScale, kIngredientScale, 1});
    auto* sk = go->AddComponent<WorldSkeleton>();
    sk->skeletonName = skeletons::ingredient::kFile;
    auto* body = go->AddComponent<Rigidbody2D>();
    // The ingredient starts outside the physics: a kinematic body is not pulled by gravity, and
    // with simulation off it takes no part in contacts while it hangs on the scroll. Both have to
    // be changed for a real fall.
    body->SetBodyType(BodyType::Kinematic);
    body->SetSimulated(false);
    auto* box = go->AddComponent<BoxCollider2D>();
    // As a trigger the box reports overlaps without pushing other bodies away.
    box->SetIsTrigger(true);
    box->SetSize({Ingredient::COLLIDER_WIDTH, 1});
    auto* ing = go->AddComponent<Ingredient>();
    ing->skeletonAnimation = sk;
    ing->body = body;
    ing->boxCollider = box;
    // The effects are children of the ingredient, so they are pooled, moved and switched off
    // together with it.
    ing->touchdownParticles = MakeTouchdown(go->transform());
    ing->trail = MakeTrail(go->transform());
    ing->fire = MakeFire(go->transform());
    return go;
}

GameObject* MakePlate() {
    ObjectBuildScope scope;  // everything wakes once the tree is whole
    GameObject* go = GameObject::Create("Plate");
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize({kPlateColliderWidth, kPlateColliderHeight});
    auto* follower = go->AddComponent<BoneFollower>();
    // The follower takes the bone's place but not its depth or mirroring: the plate keeps its own
    // z, and a rabbit that turns round does not flip the plate.
    follower->followZPosition = false;
    follower->followSkeletonFlip = false;
    auto* plate = go->AddComponent<Plate>();
    plate->collider = box;
    plate->boneFollower = follower;
    return go;
}

GameObject* MakeRecipeScroll() {
    ObjectBuildScope scope;  // everything wakes once the tree is whole
    GameObject* go = GameObject::Create("RecipeScroll");
    // RecipeScroll looks this component up on its own object when it wakes, so both belong on the
    // root.
    go->AddComponent<RecipeScrollOutlineController>();
    auto* scroll = go->AddComponent<RecipeScroll>();
    // The paper hangs from above; its lower end (2 units above the sprite's middle) follows
    // the bottom edge down a long recipe.
    GameObject* backGo = GameObject::Create("Back", go->transform());
    auto* back = backGo->AddComponent<SpriteRenderer>();
    back->sprite = Sprite::FromArt("scroll/scroll_back");
    const float h = back->sprite.WorldSize().y;
    // Puts the pivot h / 2 - 2 above the lower edge: a sheet 10 units tall gets (5 - 2) / 10 =
    // 0.3, which is 3 units up. RecipeScroll uses the same half height minus 2 to find the paper's
    // lower end, so the two must change together. A sheet of 4 units or less, including one with
    // no height, takes the middle instead, which also avoids a division by zero.
    back->sprite.pivot = {0.5f, h > 4 ? (h / 2 - 2) / h : 0.5f};
    // For the same 10 unit sheet this gives -0.6 + 5 - 2 = 2.4, so the paper's lower end rests at
    // -0.6. RecipeScroll remembers this place on waking as the paper's default.
    backGo->transform()->SetLocalPosition({0, -0.6f + h / 2 - 2, 0});
    scroll->back = back;
    GameObject* bottom = GameObject::Create("Bottom", go->transform());
    // The graphics must stay the first child of Bottom, since RecipeScroll finds the skeleton
    // through GetChild(0). Two nested objects let the layout move the outer one while a bounce
    // moves the inner one.
    GameObject* graphics = GameObject::Create("BottomGraphics", bottom->transform());
    auto* sk = graphics->AddComponent<WorldSkeleton>();
    sk->skeletonName = skeletons::recipe_scroll_bottom::kFile;
    sk->startingAnimation = skeletons::recipe_scroll_bottom::kAnimIdle;
    scroll->bottom = bottom->transform();
    scroll->container = GameObject::Create("Container", go->transform())->transform();
    return go;
}

GameObject* MakeClouds() {
    ObjectBuildScope scope;  // everything wakes once the tree is whole
    GameObject* go = GameObject::Create("Clouds");
    auto* cc = go->AddComponent<CloudsController>();
    for (int i = 0; i < CloudsController::kCloudCount; ++i) {
        GameObject* cloud = GameObject::Create(i == 0   ? "CloudBig"
                                               : i == 1 ? "CloudMiddle"
                                                        : "CloudSmall",
                                               go->transform());
        // The clouds climb from the small one at the origin through the middle one at (0.6, 1.2)
        // to the big one at (1.2, 2.4).
        cloud->transform()->SetLocalPosition({0.6f * (2 - i), 1.2f * (2 - i), 0});
        auto* sk = cloud->AddComponent<WorldSkeleton>();
        // The index picks the file as well as the name and place, and kFiles has three entries, so
        // kCloudCount must not go beyond three.
        sk->skeletonName = skeletons::cloud::kFiles[i];
        sk->startingAnimation = skeletons::cloud::kAnimIdle;
        cc->clouds[i] = cloud;
    }
    // The icons and their outline live in the big cloud.
    GameObject* icons = GameObject::Create("Icons", cc->clouds[0]->transform());
    auto* outline = OutlineController::Create("IconOutline", icons->transform(), 0.1f, 0.16f);
    std::vector<Vector3> ring;
    // 48 points, one each 7.5 degrees, on an ellipse 0.78 by 0.74 in half axes: k = 0 gives (0.78,
    // 0) and k = 12 gives (0, 0.74). The loop stops at k = 47, so the first point is not repeated
    // at the end.
    for (int k = 0; k < 48; ++k) {
        const float a = 6.2831853f * k / 48;
        ring.push_back({0.78f * std::cos(a), 0.74f * std::sin(a), 0});
    }
    outline->SetPoints(OutlineController::SmoothLoop(ring, outline->segmentSize));
    outline->AddColourMark({-1.25f, 0, 0}, 0.6f);
    cc->_outlineController = outline;
    return go;
}

namespace {

RectTransform* Rt(GameObject* go) { return go->transformAs<RectTransform>(); }

// An empty art name adds the image without setting a sprite. The size goes to the object's
// rectangle, whatever the picture's own measures are.
Image* AddImage(GameObject* go, const std::string& art, Vector2 size) {
    auto* img = go->AddComponent<Image>();
    if (!art.empty()) img->sprite = Sprite::FromArt(art);
    Rt(go)->SetSize(size);
    return img;
}

}  // namespace

GameObject* MakeIngredientButton() {
    ObjectBuildScope scope;
    GameObject* go = CreateUIObject("IngredientButton", nullptr);
    Rt(go)->SetSize({190, 190});
    auto* sk = go->AddComponent<InterfaceSkeleton>();
    sk->skeletonName = skeletons::ingredient_button::kFile;
    auto* trigger = go->AddComponent<InteractableEventTrigger>();
    auto* button = go->AddComponent<IngredientButton>();
    button->eventTrigger = trigger;
    button->isPressedModeEnabled = true;  // holding a button repeats it
    button->successSprite = Sprite::FromArt("buttons/success_mark");
    button->failSprite = Sprite::FromArt("buttons/fail_mark");
    GameObject* mark = CreateUIObject("Mark", go->transform());
    Rt(mark)->SetSize({120, 120});
    Rt(mark)->SetAnchoredPosition({0, 0});
    // The group covers the mark's back and icon together, so one alpha value fades both. It lets
    // presses through, as do the two images under it; otherwise the mark, lying over the button,
    // would catch them.
    button->iconCanvasGroup_ = mark->AddComponent<CanvasGroup>();
    button->iconCanvasGroup_->blocksRaycasts = false;
    GameObject* back = CreateUIObject("MarkBack", mark->transform());
    button->iconBack = AddImage(back, "buttons/mark_back", {120, 120});
    button->iconBack->raycastTarget = false;
    GameObject* icon = CreateUIObject("MarkIcon", mark->transform());
    // Shows the success picture to begin with; the button holds both sprites and can swap them
    // here.
    button->icon = AddImage(icon, "buttons/success_mark", {120, 120});
    button->icon->raycastTarget = false;
    // Its key in a dark tab on the upper left rim, clear of the face and the mark.
    GameObject* keyLabel = CreateUIObject("KeyLabel", go->transform());
    Rt(keyLabel)->SetSize({84, 64});
    Rt(keyLabel)->SetAnchoredPosition({-70, 70});
    auto* keyBack = keyLabel->AddComponent<Image>();
    keyBack->color = Color::FromRGBA32(0x3B2417E6);
    keyBack->raycastTarget = false;
    GameObject* keyText = CreateUIObject("KeyText", keyLabel->transform());
    // Stretches the text over the whole tab less 4 units on each side, which leaves 76 by 56 of
    // the tab's 84 by 64.
    Rt(keyText)->SetAnchors({0, 0}, {1, 1});
    Rt(keyText)->FillParent(4, 4, 4, 4);
    button->keyLabelText = keyText->AddComponent<Text>();
    button->keyLabelText->SetFontSize(44);
    button->keyLabelText->wrap = false;
    // Wrapping is off, so fitting the size is what keeps a longer key name inside the tab.
    button->keyLabelText->bestFit = true;
    button->keyLabelText->color = Color::FromRGBA32(0xFFF6E0FF);
    button->keyLabel = keyLabel;
    // The label stays hidden until it is switched on, so a button without a key shows no empty
    // tab.
    keyLabel->SetActive(false);
    return go;
}

GameObject* MakeIngredientPanel(Transform* canvas) {
    ObjectBuildScope scope;
    GameObject* go = CreateUIObject("IngredientPanel", canvas);
    RectTransform* rt = Rt(go);
    // Anchor and pivot both sit at the bottom centre, so the panel keeps its 1080 by 420 on the
    // lower edge of the canvas whatever the canvas width.
    rt->SetAnchors({0.5f, 0}, {0.5f, 0});
    rt->SetPivot({0.5f, 0});
    rt->SetSize({1080, 420});
    rt->SetAnchoredPosition({0, 0});
    // The counter the buttons sit on.
    GameObject* backing = CreateUIObject("Backing", go->transform());
    Rt(backing)->SetAnchors({0, 0}, {1, 1});
    // Negative margins push the backing 400 units past the panel on three sides, so a canvas wider
    // than 1080 still shows the counter beside the buttons.
    Rt(backing)->FillParent(-400, -400, -400, 0);
    auto* backImg = backing->AddComponent<Image>();
    backImg->color = Color::FromRGBA32(0x8A5A3CFF);
    GameObject* edge = CreateUIObject("Edge", go->transform());
    Rt(edge)->SetAnchors({0, 1}, {1, 1});
    Rt(edge)->SetPivot({0.5f, 1});
    // The anchors span the panel's width, so this size is added to it: 1080 + 800 = 1880, as wide
    // as the backing with its 400 on either side.
    Rt(edge)->SetSizeDelta({800, 24});
    Rt(edge)->SetAnchoredPosition({0, 0});
    edge->AddComponent<Image>()->color = Color::FromRGBA32(0x5E3A25FF);
    auto* panel = go->AddComponent<IngredientPanel>();
    panel->ingredientButtonPrefab = MakeIngredientButton;
    // The panel places its buttons' root around this point: the lower row 165 below it.
    GameObject* anchor = CreateUIObject("ButtonsAnchor", go->transform());
    Rt(anchor)->SetAnchors({0.5f, 0}, {0.5f, 0});
    Rt(anchor)->SetSize({0, 0});
    // With the anchor 280 above the panel's lower edge, the lower row of buttons ends up at 280 -
    // 165 = 115.
    Rt(anchor)->SetAnchoredPosition({0, 280});
    GameObject* root = CreateUIObject("ButtonsRoot", anchor->transform());
    Rt(root)->SetSize({0, 0});
    panel->buttonsRoot = root->transform();
    // Covers at both ends of the belt: the moving buttons slide in and out from under them.
    GameObject* front = CreateUIObject("FrontPanel", go->transform());
    Rt(front)->FillParent();
    // Runs twice, for side -1 and side 1. Anchors and pivot lie on the outer edge, so each cover
    // reaches 70 units inward, and the vertical stretch with no added height makes it as tall as
    // the panel.
    for (int side = -1; side <= 1; side += 2) {
        GameObject* cover = CreateUIObject(side < 0 ? "CoverLeft" : "CoverRight", front->transform());
        Rt(cover)->SetAnchors({side < 0 ? 0.0f : 1.0f, 0}, {side < 0 ? 0.0f : 1.0f, 1});
        Rt(cover)->SetPivot({side < 0 ? 0.0f : 1.0f, 0.5f});
        Rt(cover)->SetSizeDelta({70, 0});
        Rt(cover)->SetAnchoredPosition({0, 0});
        cover->AddComponent<Image>()->color = Color::FromRGBA32(0x5E3A25FF);
    }
    front->SetActive(false);
    panel->frontPanel = front;
    // The remove button comes from the same builder as the others but is made here, apart from
    // `buttonsRoot`, and starts switched off.
    GameObject* remove = Instantiate(MakeIngredientButton, go->transform());
    remove->name = "RemoveButton";
    remove->SetActive(false);
    panel->removeButton = remove->GetComponent<IngredientButton>();
    return go;
}

GameObject* MakeFootSteps() {
    ObjectBuildScope scope;
    GameObject* go = GameObject::Create("FootSteps");
    auto* fs = go->AddComponent<FootStepParticleSystem>();
    // Builds one short puff on a child object. Nothing loops and the steady rate is zero, so each
    // play gives exactly the `count` particles of its burst.
    auto make = [&](const char* name, ParticleColor colour, ParticleRange size, int count) {
        GameObject* g = GameObject::Create(name, go->transform());
        ParticleSettings s;
        s.looping = false;
        s.duration = 0.3f;
        s.rateOverTime = 0;
        s.bursts = {{0, count, 1, 0}};
        s.startLifetime = {0.3f, 0.55f};
        s.startSpeed = {0.4f, 1.2f};
        s.startSize = size;
        s.startColor = colour;
        s.endAlphaMultiplier = 0;
        s.endSizeMultiplier = 1.5f;
        // Gravity this weak lets the dust and grass hang and spread rather than drop.
        s.gravityModifier = 0.05f;
        s.shape = ParticleShape::Cone;
        s.angle = 75;
        s.radius = 0.25f;
        s.space = ParticleSpace::World;
        return AddSystem(g, s);
    };
    fs->dust = make("Dust", {0.96f, 0.9f, 0.78f, 0.6f}, {0.2f, 0.35f}, 5);
    fs->grass = make("Grass", {0.45f, 0.72f, 0.3f, 0.9f}, {0.06f, 0.1f}, 4);
    return go;
}

GameObject* MakeEmojiParticles() {
    ObjectBuildScope scope;
    GameObject* go = GameObject::Create("EmojiParticles");
    auto* e = go->AddComponent<EmojiParticles>();
    ParticleSettings s;
    s.looping = false;
    s.duration = 1.0f;
    s.rateOverTime = 0;
    // Three pairs of faces, 0.2 seconds apart, six in all. The last pair starts at 0.4 and lives
    // at most 1.3 seconds, so the effect is over after about 1.7.
    s.bursts = {{0, 2, 1, 0}, {0.2f, 2, 1, 0}, {0.4f, 2, 1, 0}};
    s.startLifetime = {0.9f, 1.3f};
    s.startSpeed = {2.0f, 3.2f};
    s.startSize = {0.5f, 0.7f};
    s.startRotation = {-15, 15};
    // Negative gravity keeps the faces drifting upward once the drag has used up their starting
    // speed.
    s.gravityModifier = -0.05f;
    s.drag = 1.5f;
    s.endAlphaMultiplier = 0;
    s.shape = ParticleShape::Cone;
    s.angle = 35;
    s.radius = 0.4f;
    s.space = ParticleSpace::World;
    // The picture used until one of the emojiMaterials is chosen for the verdict.
    s.texture = "ui/face_happy";
    e->particles = AddSystem(go, s);
    // By the verdict's number: a failed dish 0, a good one 1, a perfect one 2.
    e->emojiMaterials = {"ui/face_sad", "ui/face_normal", "ui/face_happy"};
    return go;
}

GameObject* MakeRainParticle() {
    ObjectBuildScope scope;
    GameObject* go = CreateUIObject("RainIngredient", nullptr);
    Rt(go)->SetSize({200, 120});
    auto* sk = go->AddComponent<InterfaceSkeleton>();
    sk->skeletonName = skeletons::rain_ingredient::kFile;
    sk->startingAnimation = skeletons::rain_ingredient::kAnimIdleFall;
    auto* p = go->AddComponent<IngredientRainParticle>();
    p->skeletonGraphic = sk;
    return go;
}

GameObject* MakeIngredientRain(Transform* parent) {
    ObjectBuildScope scope;
    GameObject* go = CreateUIObject("IngredientRain", parent);
    Rt(go)->FillParent();
    auto* rain = go->AddComponent<IngredientRain>();
    // The rain gets the builder itself, not a finished piece, and calls it for each piece it
    // wants.
    rain->particlePrefab = MakeRainParticle;
    go->SetActive(false);
    return go;
}

GameObject* MakeGround() {
    GameObject* ground = GameObject::Create("Ground");
    ground->tag = Ingredient::GROUND_TAG;
    // The box is 4 tall and centred on y = -30, so its upper face lies at -28; it spans x from
    // -100 to 100. The tag is the one Ingredient defines for the ground.
    ground->transform()->SetPosition({0, -30, 0});
    ground->AddComponent<BoxCollider2D>()->SetSize({200, 4});
    return ground;
}

}  // namespace sc::playfield_prefabs
