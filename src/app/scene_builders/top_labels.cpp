/*
 * Builds the block at the top of a screen: a location title, three counters, a high score line and
 * a level bar, all under one root that a TopLabelsController drives. The pieces are made first and
 * stored in the controller's fields, then listed for scaling, and last, if asked for, come the
 * particle bursts that point back at the counters. Texts start empty and counters at zero.
 */
#include "app/scene_builders/screen_builders.h"
#include "app/scene_builders/ui_kit.h"
#include "platform/particles/particle_system.h"
#include "screens/shell/screen_match_switcher.h"
#include "screens/top_bar/level_progress_bar.h"
#include "screens/top_bar/top_labels_controller.h"
#include "widgets/collectable_particles.h"
#include "widgets/counter_label.h"

namespace sc {

using namespace ui;

namespace {

// A panel at the top: a rounded back, an icon and a rolling number.
CounterLabel* Panel(Transform* parent, const std::string& icon, Vector2 pos) {
    // The counter returned is a child of the rounded back, so the back is its transform's parent;
    // the scaling list below depends on that.
    GameObject* back = Box("Panel", parent, {0.5f, 1}, pos, {300, 100});
    Image* backImg = Picture("Back", back->transform(), "", {18, 0}, {260, 84});
    backImg->sprite = Sprite::FromArt("ui/slider_track").WithBorder(24, 24, 24, 24);
    backImg->type = Image::Type::Sliced;
    CounterLabel* c = Counter(back->transform(), icon, {0, 0}, 300, 58);
    return c;
}

}  // namespace

// Anchor and pivot are both at the top centre, so the block hangs 130 below the top edge and a
// change of its height extends it downwards.
TopLabelsController* BuildTopLabels(Transform* parent, bool withParticles) {
    GameObject* go = CreateUIObject("TopLabels", parent);
    Rt(go)->SetAnchors({0.5f, 1}, {0.5f, 1});
    Rt(go)->SetPivot({0.5f, 1});
    Rt(go)->SetSize({1080, 380});
    Rt(go)->SetAnchoredPosition({0, -130});
    go->AddComponent<TopPanelOffsetForScreen>();
    auto* t = go->AddComponent<TopLabelsController>();
    Transform* root = go->transform();

    GameObject* title = Box("Location", root, {0.5f, 1}, {0, -50}, {760, 100});
    t->locationTitle = Title(title->transform(), "", 72, {0, 0}, {760, 100});
    t->softCurrencyPanel = Panel(root, "ui/icon_coin", {-340, -170});
    t->hardCurrencyPanel = Panel(root, "ui/icon_gem", {0, -170});
    t->comboPointsPanel = Panel(root, "ui/icon_combo", {340, -170});
    t->highscoreText = Title(root, "", 30, {340, -235}, {300, 40}, Color::white(), {0.5f, 1});

    GameObject* barGo = Box("LevelBar", root, {0.5f, 1}, {0, -315}, {620, 80});
    Picture(barGo, "ui/progress_bar_frame", Image::Type::Sliced, 40);
    // Leaves 20 units of frame at either end of the 620-wide bar; the edge picture starts at -290,
    // the fill's left end.
    GameObject* fill = Box("Fill", barGo->transform(), {0.5f, 0.5f}, {0, 0}, {580, 48});
    Image* fillImg = Picture(fill, "ui/progress_bar_fill");
    fillImg->type = Image::Type::Filled;
    fillImg->fillMethod = Image::FillMethod::Horizontal;
    fillImg->color = Color{0.45f, 0.80f, 0.30f, 1};
    GameObject* edge = Box("Edge", barGo->transform(), {0.5f, 0.5f}, {-290, 0}, {48, 56});
    Image* edgeImg = Picture(edge, "ui/progress_bar_edge");
    auto* bar = barGo->AddComponent<LevelProgressBar>();
    bar->filler = fillImg;
    bar->edge = edgeImg;
    bar->minAmount = 0.05f;
    bar->text = Title(barGo->transform(), "", 40, {0, 2}, {500, 60});
    // Stands in as the counter for the experience burst: Burst() takes a CounterLabel, and this
    // one carries the bar and the star icon.
    auto* sink = barGo->AddComponent<LevelBarParticleCounter>();
    sink->bar = bar;
    sink->icon = Picture("Star", barGo->transform(), "ui/icon_experience", {-320, 0}, {90, 90})->transform();
    t->levelProgressBar = bar;

    // For the counters the parent is listed, so that the rounded back scales together with its
    // icon and number.
    t->transformsToScale = {title->transform(),
                            t->softCurrencyPanel->transform()->parent(),
                            t->hardCurrencyPanel->transform()->parent(),
                            t->comboPointsPanel->transform()->parent(),
                            barGo->transform(),
                            t->highscoreText->transform()};
    // Without particles the three burst fields are left as the controller made them, so code using
    // them has to allow for that.
    if (withParticles) {
        t->softCurrencyParticles = Burst(root, "ui/icon_coin", t->softCurrencyPanel, {0, -500});
        t->hardCurrencyParticles = Burst(root, "ui/icon_gem", t->hardCurrencyPanel, {0, -500});
        t->experienceParticles = Burst(root, "ui/icon_experience", sink, {0, -500});
    }
    return t;
}

}  // namespace sc
