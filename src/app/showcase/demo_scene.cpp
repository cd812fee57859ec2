/*
 * Assembles a scene that exercises the renderers and the interface widgets side by side.
 * BuildDemoScene makes the camera first, because the canvas is created for it, then fills the
 * world and the canvas and ends with the event system that feeds the widgets their pointer input.
 * After that the scene runs by itself: small behaviours move the world objects from the clock, and
 * listeners copy widget state into labels. The two root handles are the only state kept at file
 * level, and other code reaches the scene through them.
 */
#include "app/showcase/demo_scene.h"

#include <cmath>
#include <memory>
#include <string>

#include "app/scene_builders/ui_kit.h"
#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/recycling_list.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace sc {

namespace {

// Handles rather than raw pointers, so that the root accessors can test whether the objects still
// exist.
Handle<GameObject> g_world, g_canvas;

// Separate from ui::kInk. Only Rt is brought in from that namespace, so a plain kInk in this code
// means this colour.
const Color kInk{0.20f, 0.16f, 0.13f, 1};
const Color kBlue = Color::FromRGBA32(0x397CAEFF);

// Turns and bobs its object; the line and the trail ride on these.
class DemoSpin : public Behaviour {
public:
    float degreesPerSecond = 30;
    float bobHeight = 0, bobSpeed = 1;

protected:
    // The resting place is read once, and the bob is added to it afresh in each update, so
    // rounding does not build up into drift. A position set before Start becomes the centre of the
    // bob.
    void Start() override { _base = transform()->localPosition(); }
    void Update() override {
        transform()->SetLocalRotation(transform()->localRotation() + degreesPerSecond * Time::deltaTime());
        // With no bob height the position is left alone, so other code may move a turning object.
        // With one, a position set from outside is overwritten on the next update.
        if (bobHeight != 0)
            transform()->SetLocalPosition(_base +
                                          Vector3{0, bobHeight * std::sin(Time::time() * bobSpeed), 0});
    }

private:
    Vector3 _base;
};

// Moves along a figure of eight, leaving its trail behind.
class DemoOrbit : public Behaviour {
public:
    Vector3 center;
    float radiusX = 3.2f, radiusY = 1.1f, speed = 1.4f;

protected:
    void Update() override {
        float t = Time::time() * speed;
        // The vertical sine runs twice as fast as the sideways one, which makes the path cross
        // itself at the centre. At t = pi/4 the offset is about (2.26, 1.1), and at t = pi it is
        // back to zero. With speed 1.4 a full loop takes about 4.5 seconds.
        transform()->SetLocalPosition(center + Vector3{radiusX * std::sin(t), radiusY * std::sin(2 * t), 0});
    }
};

using ui::Rt;

Text* AddText(GameObject* go, const std::string& s, float size, Color c,
              TextAnchor a = TextAnchor::MiddleCenter, const std::string& font = "latin") {
    Text* t = go->AddComponent<Text>();
    t->SetFont(font);
    t->SetFontSize(size);
    t->SetText(s);
    t->color = c;
    t->alignment = a;
    return t;
}

// Puts the text on a child object that fills the parent, where AddText writes on the object it is
// given.
Text* Label(Transform* parent, const std::string& s, float size, Color c,
            TextAnchor a = TextAnchor::MiddleCenter, const std::string& font = "latin") {
    GameObject* go = CreateUIObject("Label", parent);
    Rt(go)->FillParent();
    return AddText(go, s, size, c, a, font);
}

// A row of the recycled list: a tinted strip with a number and a name.
class DemoRow : public RecyclingListCellView {
public:
    Image* back = nullptr;
    Text* label = nullptr;
    // A row may have shown another index before, so both the tint and the text are set again here.
    // Index 6 gives the paler strip and "7.", then 6 % 5 = 1, which is Sandwich.
    void Fill(int index) {
        static const char* kDishes[] = {"Burger", "Sandwich", "Pizza", "Taco", "Sushi"};
        back->color = index % 2 ? Color{1, 0.94f, 0.85f, 1} : Color{0.99f, 0.98f, 0.95f, 1};
        label->SetText("<#397CAE>" + std::to_string(index + 1) + ".</color>  " + kDishes[index % 5] +
                       " order");
    }
};

class DemoListSource : public Behaviour, public IRecyclingListDataSource {
public:
    int count = 200;
    int GetNumberOfCells(RecyclingList&) override { return count; }
    float GetCellViewSize(RecyclingList&, int dataIndex) override {
        // The size depends on the index alone, so it can be given before a row object exists.
        // Indexes 0, 5, 10 and so on are taller. The 200 rows come to 40 * 120 + 160 * 96 = 20160
        // before spacing.
        return dataIndex % 5 == 0 ? 120.0f : 96.0f;
    }
    RecyclingListCellView* GetCellView(RecyclingList& list, int dataIndex, int) override {
        // The function passed in builds a row for the list when it needs a new one under the name
        // "row". It makes only DemoRow objects, which is what the cast relies on. It leaves the
        // text empty because Fill runs on new and reused rows alike.
        auto* row = static_cast<DemoRow*>(list.GetCellView(
            [] {
                GameObject* go = CreateUIObject("Row", nullptr);
                auto* r = go->AddComponent<DemoRow>();
                r->back = ui::Picture(go, "");
                GameObject* text = CreateUIObject("Text", go->transform());
                Rt(text)->FillParent(36, 0, 24, 0);
                r->label = AddText(text, "", 44, kInk, TextAnchor::MiddleLeft);
                return go;
            },
            "row"));
        row->Fill(dataIndex);
        return row;
    }

protected:
    void Start() override {
        // Loading waits for Start because BuildCanvas sets the list's data source only after
        // adding this component. The list is looked up on the same object, so the two have to stay
        // together.
        if (auto* list = GetComponent<RecyclingList>()) list->ReloadData();
    }
};

void BuildWorld(Transform* root) {
    // The layers are registered before anything below asks for them by name. The thrown pieces of
    // the media showcase use "Foreground" as well.
    SortingLayer::AddBelowDefault("Background");
    SortingLayer::Add("Foreground");

    auto sprite = [&](const std::string& name, const std::string& art, Vector3 pos, int order,
                      Transform* parent) {
        // A null parent means the world root. The position is local, so parts of a group are
        // placed relative to that group.
        GameObject* go = GameObject::Create(name, parent ? parent : root);
        go->transform()->SetLocalPosition(pos);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::FromArt(art);
        r->sortingOrder = order;
        return r;
    };

    // A stack drawn by sorting order, deliberately created out of order.
    sprite("Bun", "demo/bun", {-2.6f, 1.35f, 0}, 3, nullptr);
    sprite("Leaf", "demo/leaf", {-2.6f, 0.75f, 0}, 1, nullptr);
    sprite("Tomato", "demo/tomato", {-2.6f, 0.95f, 0}, 2, nullptr);
    sprite("Plate", "demo/plate", {-2.6f, 0.35f, 0}, 0, nullptr);
    // A star behind everything on the background layer, however high its order.
    auto* star = sprite("BackStar", "demo/star", {-1.2f, 1.9f, 0}, 100, nullptr);
    star->SetSortingLayerName("Background");
    star->gameObject()->AddComponent<DemoSpin>()->degreesPerSecond = -20;

    // A sorting group: the second stack sorts as one unit above the first, its own orders
    // only ordering it inside.
    GameObject* group = GameObject::Create("SecondStack", root);
    group->transform()->SetLocalPosition({2.6f, 0, 0});
    group->AddComponent<SortingGroup>()->sortingOrder = 10;
    sprite("Plate", "demo/plate", {0, 0.35f, 0}, 0, group->transform());
    sprite("Tomato", "demo/tomato", {0, 0.8f, 0}, 1, group->transform());
    sprite("Bun", "demo/bun", {0, 1.2f, 0}, 2, group->transform())->color = Color{1, 1, 1, 0.85f};
    // DemoSpin turns by 30 degrees a second unless told otherwise, so the zero is needed for a
    // stack that only bobs. At speed 2.5 one bob takes about 2.5 seconds.
    group->AddComponent<DemoSpin>()->degreesPerSecond = 0;
    group->GetComponent<DemoSpin>()->bobHeight = 0.15f;
    group->GetComponent<DemoSpin>()->bobSpeed = 2.5f;

    // A textured mesh with vertex colours: a hexagon fan.
    GameObject* hex = GameObject::Create("Hexagon", root);
    hex->transform()->SetLocalPosition({0, 3.9f, 0});
    auto* mr = hex->AddComponent<MeshRenderer>();
    mr->sprite = Sprite::FromArt("demo/checker");
    mr->sortingOrder = -1;
    auto mesh = std::make_shared<Mesh>();
    // Vertex 0 is the centre and the rim follows as 1 to 6. Positions, texture coordinates and
    // colours are parallel lists, so a vertex needs an entry in all three.
    mesh->vertices.push_back({0, 0, 0});
    mesh->uv.push_back({0.5f, 0.5f});
    mesh->colors.push_back(Color::white());
    const Color rim[6] = {{1, 0.45f, 0.4f, 1},     {1, 0.8f, 0.3f, 1},      {0.5f, 0.85f, 0.4f, 1},
                          {0.35f, 0.75f, 0.9f, 1}, {0.55f, 0.5f, 0.95f, 1}, {0.95f, 0.5f, 0.85f, 1}};
    for (int i = 0; i < 6; ++i) {
        float a = (90 + 60 * i) * kDeg2Rad;
        mesh->vertices.push_back({1.3f * std::cos(a), 1.3f * std::sin(a), 0});
        // The vertical texture coordinate is flipped against the position: the top vertex at 90
        // degrees has sine 1 and gets 0.5 - 0.5 = 0.
        mesh->uv.push_back({0.5f + 0.5f * std::cos(a), 0.5f - 0.5f * std::sin(a)});
        mesh->colors.push_back(rim[i]);
        // The remainder joins the last triangle to the first rim vertex: i = 5 gives 0, 6, 1
        // instead of a vertex 7 that does not exist.
        mesh->triangles.insert(mesh->triangles.end(), {0, 1 + i, 1 + (i + 1) % 6});
    }
    mr->mesh = mesh;
    hex->AddComponent<DemoSpin>()->degreesPerSecond = 25;

    // A closed line turning around the hexagon.
    GameObject* ring = GameObject::Create("Ring", root);
    ring->transform()->SetLocalPosition({0, 3.9f, 0});
    auto* line = ring->AddComponent<LineRenderer>();
    // The points are kept in local space so that the DemoSpin added below turns the line with its
    // object.
    line->useWorldSpace = false;
    line->loop = true;
    for (int i = 0; i < 10; ++i) {
        float a = (90 + 36 * i) * kDeg2Rad;
        // Even points lie at 1.85 and odd ones at 1.25, 36 degrees apart, so the ten points
        // outline a five-pointed star with one tip straight up. The loop flag closes it, so the
        // first point is not repeated.
        float r = i % 2 ? 1.25f : 1.85f;
        line->positions.push_back({r * std::cos(a), r * std::sin(a), 0});
    }
    line->startWidth = line->endWidth = 0.09f;
    line->startColor = Color{1, 1, 1, 0.95f};
    line->endColor = Color{1, 0.85f, 0.4f, 0.95f};
    line->sortingOrder = 5;
    ring->AddComponent<DemoSpin>()->degreesPerSecond = -45;

    // A comet with a fading trail.
    GameObject* comet = GameObject::Create("Comet", root);
    auto* orbit = comet->AddComponent<DemoOrbit>();
    orbit->center = {0, 1.6f, 0};
    comet->transform()->SetLocalPosition(orbit->center);
    auto* trail = comet->AddComponent<TrailRenderer>();
    // Points live for 0.9 seconds of a loop of about 4.5, so the trail covers roughly a fifth of
    // the time the comet needs to go round.
    trail->time = 0.9f;
    trail->startWidth = 0.32f;
    trail->endWidth = 0.0f;
    trail->sortingLayer = SortingLayer::NameToValue("Foreground");
    // Colour and opacity have separate keys, written as value and then place along the trail.
    // Opacity goes from 1 through 0.8 at the middle to 0, so the tail fades out as its width also
    // shrinks to nothing.
    trail->colorGradient.SetKeys(
        {{Color{1, 0.95f, 0.55f, 1}, 0}, {Color{1, 0.45f, 0.3f, 1}, 0.5f}, {Color{0.6f, 0.3f, 0.9f, 1}, 1}},
        {{1, 0}, {0.8f, 0.5f}, {0, 1}});
    // The visible star is a child of the comet, so scaling it down leaves the trail's own object
    // at full size.
    auto* head = sprite("CometHead", "demo/star", {0, 0, 0}, 1, comet->transform());
    head->sortingLayer = SortingLayer::NameToValue("Foreground");
    head->transform()->SetLocalScale({0.45f, 0.45f, 1});
}

void BuildCanvas(Transform* canvasRt) {
    // Title panel with texts in three scripts.
    GameObject* panel = ui::Box("TitlePanel", canvasRt, {0.5f, 1}, {0, -190}, {1000, 320});
    ui::TapPicture(panel, "demo/panel", Image::Type::Sliced, 34);
    // The layout sizes the lines, which is why they get no size of their own. After padding and
    // two gaps, 320 - 34 - 30 - 16 = 240 units of height are shared by the three lines, each 1000
    // - 80 = 920 wide.
    auto* v = panel->AddComponent<VerticalLayoutGroup>();
    v->paddingTop = 34;
    v->paddingBottom = 30;
    v->paddingLeft = v->paddingRight = 40;
    v->spacing = 8;
    v->childControlWidth = true;
    v->childControlHeight = true;
    v->childForceExpandWidth = true;
    v->childAlignment = 0.5f;
    // The font is chosen per line: the Japanese line asks for its own, while the Cyrillic one uses
    // the same font as the Latin title. Wrapping is off so that a long text stays on the single
    // line the layout gave it.
    auto line = [&](const std::string& s, float size, const std::string& font) {
        GameObject* go = CreateUIObject("Line", panel->transform());
        Text* t = AddText(go, s, size, kInk, TextAnchor::MiddleCenter, font);
        t->wrap = false;
        return t;
    };
    line("Stackchef <#397CAE>kitchen</color> demo", 72, "latin");
    line("Кролик-повар готовит <#D9413A>бургер</color>", 50, "latin");
    line("うさぎのシェフが<#3C9A4A>料理</color>します", 50, "japanese");

    // A button that reacts to press and release.
    GameObject* button = ui::Box("Button", canvasRt, {0.5f, 0.5f}, {-255, -150}, {460, 150});
    Image* bimg = ui::TapPicture(button, "demo/button", Image::Type::Sliced, 38);
    auto* b = button->AddComponent<Button>();
    b->targetGraphic = bimg;
    b->pressedColor = Color{0.75f, 0.62f, 0.58f, 1};
    b->highlightedColor = Color{1, 0.93f, 0.88f, 1};
    b->selectedColor = Color{1, 0.88f, 0.8f, 1};
    Text* blabel = Label(button->transform(), "Press me", 56, Color::white());
    // The counter has to outlive this function, so the listener holds a shared pointer to it. It
    // is raised before it is shown, so the first press reads "Clicked 1".
    auto clicks = std::make_shared<int>(0);
    b->onClick.AddListener([blabel, clicks] { blabel->SetText("Clicked " + std::to_string(++*clicks)); });
    // Press squeezes the button, release lets it go.
    class Squeeze : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
    public:
        void OnPointerDown(PointerEventData& e) override {
            // The scale is set outright instead of multiplied, so repeated presses do not shrink
            // the button further, and release restores exactly 1.
            transform()->SetLocalScale({0.94f, 0.94f, 1});
            e.PassToParent();
        }
        void OnPointerUp(PointerEventData&) override { transform()->SetLocalScale({1, 1, 1}); }
    };
    button->AddComponent<Squeeze>();

    // A toggle with a check mark and a label.
    GameObject* toggle = ui::Box("Toggle", canvasRt, {0.5f, 0.5f}, {255, -150}, {460, 150});
    // Box and label bring their own sizes, and the row fits the 460 wide element: 20 padding + 110
    // + 24 spacing + 280 = 434.
    auto* h = toggle->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 24;
    h->paddingLeft = 20;
    h->childAlignment = 0.5f;
    Image* hit = ui::TapPicture(toggle, "");
    hit->color = Color{1, 1, 1, 0.0f};  // clear, still catches the pointer
    GameObject* box = CreateUIObject("Box", toggle->transform());
    Rt(box)->SetSize({110, 110});
    Image* boxImg = ui::TapPicture(box, "demo/box");
    GameObject* check = CreateUIObject("Check", box->transform());
    Rt(check)->FillParent(8, 8, 8, 8);
    Image* checkImg = ui::Picture(check, "demo/check");
    GameObject* tlabelGo = CreateUIObject("ToggleLabel", toggle->transform());
    Rt(tlabelGo)->SetSize({280, 110});
    Text* tlabel = AddText(tlabelGo, "Sauce: on", 52, kInk, TextAnchor::MiddleLeft);
    auto* tg = toggle->AddComponent<Toggle>();
    // The pointer is caught over the whole row, but the box is the graphic that reacts to it,
    // since the row's own image is clear.
    tg->targetGraphic = boxImg;
    tg->graphic = checkImg;
    // The listener is added later and is not told about this first state, so the label's starting
    // text is written by hand as "Sauce: on". The two have to be changed together.
    tg->SetIsOnWithoutNotify(true);
    tg->onValueChanged.AddListener([tlabel](bool on) { tlabel->SetText(on ? "Sauce: on" : "Sauce: off"); });

    // A slider with a fill and a handle, its value shown beside it.
    GameObject* slider = ui::Box("Slider", canvasRt, {0.5f, 0.5f}, {-80, -330}, {740, 64});
    Image* track = ui::TapPicture(slider, "demo/track", Image::Type::Sliced, 23);
    track->color = Color{0.85f, 0.80f, 0.72f, 1};
    GameObject* fillArea = CreateUIObject("FillArea", slider->transform());
    Rt(fillArea)->FillParent(8, 8, 8, 8);
    GameObject* fill = CreateUIObject("Fill", fillArea->transform());
    Image* fillImg = ui::TapPicture(fill, "demo/track", Image::Type::Sliced, 23);
    fillImg->color = kBlue;
    // TapPicture makes an image catch taps, which the fill should not do: it is switched off so
    // that presses over the coloured part reach the track beneath.
    fillImg->raycastTarget = false;
    Rt(fill)->FillParent();
    GameObject* handleArea = CreateUIObject("HandleArea", slider->transform());
    // The handle travels in an area inset by 30 at either end, which leaves 740 - 60 = 680 units
    // of travel for its centre.
    Rt(handleArea)->FillParent(30, 0, 30, 0);
    GameObject* handle = CreateUIObject("Handle", handleArea->transform());
    Rt(handle)->SetAnchors({0, 0}, {0, 1});
    // The anchors stretch the handle over the height of its area, so the second number is added to
    // that height: 64 + 40 = 104 high, but a plain 96 wide. The knob keeps its picture's
    // proportions inside that.
    Rt(handle)->SetSizeDelta({96, 40});
    Image* knob = ui::TapPicture(handle, "demo/knob");
    knob->preserveAspect = true;
    auto* sl = slider->AddComponent<Slider>();
    sl->targetGraphic = knob;
    sl->fillRect = Rt(fill);
    sl->handleRect = Rt(handle);
    sl->minValue = 0;
    sl->maxValue = 100;
    sl->wholeNumbers = true;
    GameObject* valueGo = ui::Box("SliderValue", canvasRt, {0.5f, 0.5f}, {400, -330}, {200, 80});
    Text* value = AddText(valueGo, "", 52, kInk, TextAnchor::MiddleLeft);
    sl->onValueChanged.AddListener(
        [value](float f) { value->SetText(std::to_string(static_cast<int>(f)) + "%"); });
    // Set after the range and after the listener: the label starts empty, and this change is what
    // writes "60%" into it. Whole numbers are on, so the cast to int in the listener drops no
    // fraction.
    sl->SetValue(60);

    // A scroll view over a long recycled list.
    GameObject* scroll = ui::Box("ScrollView", canvasRt, {0.5f, 0}, {0, 330}, {1000, 520});
    ui::TapPicture(scroll, "demo/panel", Image::Type::Sliced, 34);
    GameObject* viewport = CreateUIObject("Viewport", scroll->transform());
    Rt(viewport)->FillParent(18, 22, 18, 22);
    // Clips the rows to the viewport. Its inner height is 520 - 44 = 476, so at the top of the
    // list four rows fit whole and the fifth is cut off.
    viewport->AddComponent<RectMask2D>();
    Image* vpImg = ui::TapPicture(viewport, "");
    vpImg->color = Color{1, 1, 1, 0.01f};  // catches drags between rows
    GameObject* content = CreateUIObject("Content", viewport->transform());
    auto* sr = scroll->AddComponent<ScrollRect>();
    sr->content = Rt(content);
    sr->viewport = Rt(viewport);
    sr->horizontal = false;
    auto* list = scroll->AddComponent<RecyclingList>();
    list->spacing = 6;
    // The source sits on the same object as the list because its Start looks the list up there.
    // Content is left empty here; rows come from the source once the list loads.
    auto* src = scroll->AddComponent<DemoListSource>();
    list->dataSource = src;
}

}  // namespace

// Null before BuildDemoScene has run and once the object is gone, so callers have to check.
// AddDemoMedia does so for both roots.
Transform* DemoWorldRoot() { return g_world ? g_world->transform() : nullptr; }
Transform* DemoCanvasRoot() { return g_canvas ? g_canvas->transform() : nullptr; }

void BuildDemoScene() {
    GameObject* camGo = GameObject::Create("Main Camera");
    // The camera stands back along z because the world's objects lie at z = 0 and must be in front
    // of it.
    camGo->transform()->SetLocalPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->backgroundColor = Color{0.98f, 0.86f, 0.66f, 1};

    GameObject* world = GameObject::Create("World");
    g_world = world;
    BuildWorld(world->transform());

    Canvas* canvas = Canvas::Create("Canvas", cam);
    canvas->sortingOrder = 10;
    g_canvas = canvas->gameObject();
    BuildCanvas(canvas->transform());

    EventSystem::Create();
}

}  // namespace sc
