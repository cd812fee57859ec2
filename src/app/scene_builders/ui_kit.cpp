/*
 * Supplies the basic pieces that screens and popups are put together from. Box() makes and places
 * a rect, and most of the other builders start from it, adding a picture, a text, a skeleton or
 * particles. Texts take one of two paths: Write() and Body() show the string they are given, while
 * Title() takes a localization key and marks the label through Localize(). Buttons are laid out at
 * a fixed size and scaled to the one requested.
 */
#include "app/scene_builders/ui_kit.h"

#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "platform/particles/particle_system.h"
#include "platform/render/camera.h"
#include "platform/skeleton/interface_skeleton.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/scroll_rect.h"
#include "screens/popups/ui_paper_skeleton_animation.h"
#include "screens/shell/screen_match_switcher.h"
#include "widgets/animated_button.h"
#include "widgets/collectable_particles.h"
#include "widgets/counter_label.h"
#include "widgets/display_text_style.h"
#include "widgets/progress_bar_particles.h"
#include "widgets/scroll_snap_rect.h"
#include "widgets/text_button.h"
#include "widgets/widget_skeleton_names.h"

namespace sc::ui {

Camera* MainCamera(Color background) {
    auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    camera->backgroundColor = background;
    return camera;
}

Canvas* ScreenCanvas(const std::string& name, Camera* camera) {
    Canvas* canvas = Canvas::Create(name, camera);
    canvas->gameObject()->AddComponent<ScreenMatchSwitcher>();
    return canvas;
}

// Meant for UI objects, such as those from CreateUIObject(), whose transform is a RectTransform.
RectTransform* Rt(GameObject* go) { return go->transformAs<RectTransform>(); }

// Both anchors are the same point, so the size is absolute and does not follow the parent; `pos`
// is the offset from that point.
GameObject* Box(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject* go = CreateUIObject(name, parent);
    RectTransform* rt = Rt(go);
    rt->SetAnchors(anchor, anchor);
    rt->SetSize(size);
    rt->SetAnchoredPosition(pos);
    return go;
}

// Empty art adds the Image without a sprite, for callers that set their own, and the border is
// then ignored. Raycasts are off by default, so decoration does not take taps from the controls
// around it; use TapPicture() or set the flag where taps matter.
Image* Picture(GameObject* go, const std::string& art, Image::Type type, float border) {
    Image* img = go->AddComponent<Image>();
    if (!art.empty()) {
        img->sprite = Sprite::FromArt(art);
        if (border > 0) img->sprite = img->sprite.WithBorder(border, border, border, border);
    }
    img->type = type;
    img->raycastTarget = false;
    return img;
}

// Has no type or border to pass; a caller that wants a sliced picture sets both on the result.
Image* Picture(const std::string& name, Transform* parent, const std::string& art, Vector2 pos, Vector2 size,
               Vector2 anchor) {
    return Picture(Box(name, parent, anchor, pos, size), art);
}

Image* TapPicture(GameObject* go, const std::string& art, Image::Type type, float border) {
    Image* img = Picture(go, art, type, border);
    img->raycastTarget = true;
    return img;
}

// The text is shown as given, with no marker for a change of language.
Text* Write(GameObject* go, const std::string& text, float size, Color color, TextAnchor alignment) {
    Text* t = go->AddComponent<Text>();
    LocalizationManager::SetLocalizedFont(t);
    t->SetFontSize(size);
    t->SetText(text);
    t->color = color;
    t->alignment = alignment;
    return t;
}

Text* Body(Transform* parent, const std::string& text, float size, Color color, Vector2 pos, Vector2 box,
           TextAnchor alignment) {
    return Write(Box("Text", parent, {0.5f, 0.5f}, pos, box), text, size, color, alignment);
}

// Does nothing for an empty key, which is how labels that hold figures stay unmarked. Otherwise
// the marker remembers the key for later changes of language, and the last call puts in the text
// for now.
void Localize(Text* text, const std::string& key) {
    if (!text || key.empty()) return;
    auto* marker = text->gameObject()->AddComponent<LocalizedText>();
    marker->key = key;
    marker->onEnable = true;
    marker->SetLabel(*text);
    LocalizationManager::SetLocalizedText(text, key);
}

// The object takes its key as its name, or "Title" without one. The style is applied here, so a
// caller that wants other effects has to set them on the returned text.
Text* Title(Transform* parent, const std::string& key, float size, Vector2 pos, Vector2 box, Color color,
            Vector2 anchor) {
    GameObject* go = Box(key.empty() ? "Title" : key, parent, anchor, pos, box);
    Text* t = go->AddComponent<Text>();
    LocalizationManager::SetLocalizedFont(t);
    t->SetFontSize(size);
    t->color = color;
    t->wrap = false;
    // Some translations run longer than the box made for the English text.
    t->bestFit = true;
    DisplayTextStyle::Apply(t);
    Localize(t, key);
    return t;
}

// Sets the starting animation to the enabled state, played once. The builders of the kits add it
// before the button component on the same object.
InterfaceSkeleton* ButtonSkeleton(GameObject* go, const std::string& file, const std::string& skin) {
    auto* sk = go->AddComponent<InterfaceSkeleton>();
    sk->skeletonName = file;
    sk->startingSkin = skin;
    sk->startingAnimation = skeletons::button::kEnabled;
    sk->startingLoop = false;
    return sk;
}

// Scales both axes by size / 290: a size of 150 gives about 0.52. Children added to the button
// shrink by the same factor.
AnimatedButton* RoundButton(const std::string& skin, Transform* parent, Vector2 anchor, Vector2 pos,
                            float size) {
    // The round button skeleton is authored about 290 units across.
    GameObject* go = Box(skin + "Button", parent, anchor, pos, {290, 290});
    go->transform()->SetLocalScale({size / 290.0f, size / 290.0f, 1});
    ButtonSkeleton(go, skeletons::round_button::kFile, skin);
    return go->AddComponent<AnimatedButton>();
}

// Laid out at 440 x 150 and scaled evenly, so the height follows the width: 420 gives a height of
// about 143.
TextButton* CaptionButton(const std::string& key, Transform* parent, Vector2 pos, float width) {
    GameObject* go = Box(key + "Button", parent, {0.5f, 0.5f}, pos, {440, 150});
    const float s = width / 440.0f;
    go->transform()->SetLocalScale({s, s, 1});
    ButtonSkeleton(go, skeletons::text_button::kFile);
    auto* button = go->AddComponent<TextButton>();
    // The label is made without a key because the button sets the key itself, on the next line.
    button->text = Title(go->transform(), "", 60, {0, 6}, {400, 120});
    if (!key.empty()) button->SetLocalizedText(key);
    return button;
}

// With an icon the number starts beside it, aligned left; without one it is centred between equal
// margins.
CounterLabel* Counter(Transform* parent, const std::string& icon, Vector2 pos, float width, float fontSize,
                      Color color) {
    GameObject* go = Box("Counter", parent, {0.5f, 0.5f}, pos, {width, fontSize * 1.5f});
    auto* counter = go->AddComponent<CounterLabel>();
    if (!icon.empty()) {
        Image* img = Picture("Icon", go->transform(), icon, {-width * 0.5f + fontSize * 0.75f, 0},
                             {fontSize * 1.4f, fontSize * 1.4f});
        counter->icon = img->transform();
    }
    // The number keeps a margin at the pill's far end; seven digits and more shrink to fit it.
    const float left = icon.empty() ? -width * 0.5f + fontSize * 0.6f : -width * 0.5f + fontSize * 1.5f;
    // For width 280 and font 60 the icon is centred at -95 and the text runs from -50 to 104. With
    // no icon the left end is -104, and the box is centred on 0.
    const float right = width * 0.5f - fontSize * 0.6f;
    counter->text =
        Title(go->transform(), "", fontSize, {(left + right) / 2, 0}, {right - left, fontSize * 1.4f}, color);
    counter->text->alignment = icon.empty() ? TextAnchor::MiddleCenter : TextAnchor::MiddleLeft;
    counter->text->wrap = false;
    counter->text->bestFit = true;
    counter->text->minFitScale = 0.4f;
    // Comes after the text and its fitting are set up, so the first value has a label to go to.
    counter->SetValue(0);
    return counter;
}

// A small, steady stream of 30 particles a second that fade out and shrink to 0.3 of their size.
ProgressBarParticles* BarSparkles(Transform* bar, Vector2 at) {
    GameObject* go = Box("Sparkles", bar, {0.5f, 0.5f}, at, {10, 10});
    auto* sparks = go->AddComponent<ParticleSystem>();
    sparks->sortingOrder = 20;
    ParticleSettings& m = sparks->main();
    m.looping = true;
    m.rateOverTime = 30;
    m.startLifetime = {0.3f, 0.7f};
    m.startSpeed = {0.6f, 1.6f};
    m.startSize = {0.08f, 0.2f};
    m.shape = ParticleShape::Circle;
    m.radius = 0.15f;
    m.endAlphaMultiplier = 0;
    m.endSizeMultiplier = 0.3f;
    // In world space, sparks already out stay where they were born when the emitter moves.
    m.space = ParticleSpace::World;
    auto* particles = go->AddComponent<ProgressBarParticles>();
    particles->particles = sparks;
    return particles;
}

// Unlike the sparkles it sets neither looping nor a rate; the system is handed to
// CollectableParticles along with the counter it should update.
CollectableParticles* Burst(Transform* parent, const std::string& art, CounterLabel* label, Vector2 at) {
    GameObject* go = Box("Burst", parent, {0.5f, 0.5f}, at, {10, 10});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->sortingOrder = 30;
    ParticleSettings& m = ps->main();
    m.texture = art;
    m.startLifetime = 3;
    m.startSpeed = {2.5f, 4.5f};
    m.startSize = {0.55f, 0.7f};
    m.shape = ParticleShape::Circle;
    m.radius = 0.2f;
    m.drag = 2.5f;
    auto* burst = go->AddComponent<CollectableParticles>();
    burst->particles = ps;
    burst->labelToUpdate = label;
    return burst;
}

// Adds the mask, the scroller and the snapping to a view the caller already has. `content` is only
// an output: its old value is overwritten with a new, empty object, which the caller fills with
// pages.
ScrollSnapRect* PagedView(GameObject* view, GameObject*& content) {
    view->AddComponent<RectMask2D>();
    content = CreateUIObject("Content", view->transform());
    auto* sr = view->AddComponent<ScrollRect>();
    sr->content = Rt(content);
    sr->horizontal = true;
    sr->vertical = false;
    return view->AddComponent<ScrollSnapRect>();
}

// Returns the outer object, not the skeleton. The art is its first child, so whatever the caller
// adds to the paper later lies on top of it.
GameObject* Paper(const std::string& name, Transform* parent, const std::string& skeletonFile, Vector2 size) {
    GameObject* go = Box(name, parent, {0.5f, 0.5f}, {0, 0}, size);
    GameObject* art = Box("PaperSkeleton", go->transform(), {0.5f, 0.5f}, {0, 0}, size);
    auto* sk = art->AddComponent<InterfaceSkeleton>();
    sk->skeletonName = skeletonFile;
    sk->raycastTarget = true;  // the paper catches taps meant for what lies behind it
    art->AddComponent<UIPaperSkeletonAnimation>();
    return go;
}

}  // namespace sc::ui
