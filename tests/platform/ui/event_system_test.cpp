/*
 * Drives the UI with synthetic pointer, wheel and key input and checks which elements react, in
 * what order and with what resulting state. The fixture builds a camera, a canvas and an event
 * system, and its helpers turn a canvas position into a window event, feed it to Input and run one
 * engine frame, so that handlers have run by the time a helper returns. Recording handlers append
 * to one shared log, which a test empties as it reads it to compare only the latest steps. A
 * second fixture adds a scroll view on top of this for dragging, gliding, wheel and list
 * recycling. Engine, input and camera size are global state, so they are reset around each test.
 */
#include "platform/ui/event_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/recycling_list.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"

namespace sc {
namespace {

// The static outlives a single test, so the fixture's SetUp has to clear it or events from one
// test would show up in the next one's expectations.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// Writes every pointer event it gets as "name:Event".
class Recorder : public Behaviour,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
public:
    // Covers presses and clicks but not releases: with it set on a child, the parent's recorder
    // logs Down and Click and no Up.
    bool passUp = false;
    void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(PointerEventData&) override { Note("Exit"); }
    void OnPointerDown(PointerEventData& e) override {
        Note("Down");
        if (passUp) e.PassToParent();
    }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData& e) override {
        Note("Click");
        if (passUp) e.PassToParent();
    }

protected:
    // Entries are told apart by the object's name alone, so objects recorded in the same test need
    // different names.
    void Note(const char* what) { Log().push_back(name() + ":" + what); }
};

// Kept apart from Recorder because implementing the drag interfaces changes the log: a plain press
// here adds PotentialDrag right after Down, which tests of clicks alone would have to list.
class DragRecorder : public Recorder,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    void OnInitializePotentialDrag(PointerEventData&) override { Note("PotentialDrag"); }
    void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(PointerEventData&) override { Note("Drag"); }
    void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }
};

// The screen is the 1080 x 1920 reference, so a canvas unit is one pixel; canvas (0, 0) is
// the centre of the screen.
class UIEvents : public ::testing::Test {
protected:
    // The order matters: the old scene and input go first, then the log is emptied of anything
    // that teardown wrote, and both screen sizes are set before the camera and canvas are created
    // from them. Input and Camera hold the size separately and must agree, or pointer positions
    // would not match what the camera shows.
    void SetUp() override {
        Engine::ResetForTests();
        Input::Reset();
        Log().clear();
        Input::SetScreenSize(1080, 1920);
        Camera::SetTargetSize(1080, 1920);
        GameObject* cam = GameObject::Create("Camera");
        camera = cam->AddComponent<Camera>();
        canvas = Canvas::Create("Canvas", camera);
        events = EventSystem::Create();
    }
    void TearDown() override {
        Engine::ResetForTests();
        Input::Reset();
        // The target size is static and would otherwise carry over to whatever test runs next in
        // this process.
        Camera::SetTargetSize(0, 0);
    }

    // The Image is what makes the box something the pointer can hit. Without a parent it goes on
    // the main canvas, where the position equals the canvas coordinates used by Move, Down and Up;
    // later boxes lie above earlier siblings.
    GameObject* Box(const std::string& name, Vector2 pos, Vector2 size, Transform* parent = nullptr) {
        GameObject* go = CreateUIObject(name, parent ? parent : canvas->transform());
        auto* rt = go->transformAs<RectTransform>();
        rt->SetSize(size);
        rt->SetAnchoredPosition(pos);
        go->AddComponent<Image>();
        return go;
    }
    // Canvas position to window pixels (y down).
    static InputEvent At(InputEvent e, Vector2 c) {
        // The offsets are half of 1080 and 1920, so canvas (250, 0) becomes window (790, 960) and
        // canvas (0, 100) becomes (540, 860), higher up on the screen.
        e.x = 540 + c.x;
        e.y = 960 - c.y;
        return e;
    }
    // The zeros are placeholders that At overwrites with the real position.
    void Move(Vector2 c) { Send(At(InputEvent::PointerMove(0, 0), c)); }
    void Down(Vector2 c) { Send(At(InputEvent::PointerDown(0, 0), c)); }
    void Up(Vector2 c) { Send(At(InputEvent::PointerUp(0, 0), c)); }
    // This method hides the enum of the same name inside the fixture, hence the sc:: in the
    // parameter. Calls such as Key(Key::Down) still compile because a name before :: is looked up
    // among types and namespaces, not functions. One call takes two frames, one for the press and
    // one for the release.
    void Key(sc::Key k) {
        Send(InputEvent::KeyDown(k));
        Send(InputEvent::KeyUp(k));
    }
    // Each event goes through a whole frame, as from the window.
    void Send(const InputEvent& e) {
        // Time advances by 1/60 s per event, so the distance between two moves sets the pointer's
        // speed: 40 pixels a step is 2400 pixels a second.
        Input::Feed(e);
        Engine::Frame(1.0f / 60);
    }
    // Emptying the log as it is read lets consecutive checks in one test each see just the events
    // since the previous call.
    std::vector<std::string> Take() {
        auto l = Log();
        Log().clear();
        return l;
    }

    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};

using V = std::vector<std::string>;

struct Step {
    enum Kind { MoveTo, Press, Release } kind;
    // Canvas position of the pointer for this step; presses and releases carry one too, so a case
    // may press without moving there first.
    Vector2 at;
};

TEST_F(UIEvents, PointerSequencesOnOneElement) {
    struct Case {
        const char* label;
        std::vector<Step> steps;
        V expected;
    };
    // The box reaches 100 units from the centre. A press with no move before it still logs Enter
    // first, because the pointer arrives with it. The jitter case moves 5 pixels (4 across, 3 up)
    // and stays a click, while a 40 pixel move starts a drag. That first move past the threshold
    // logs BeginDrag and Drag together, later ones Drag alone, and the release logs Up before
    // EndDrag with no Click, even when it happens on the box.
    const Case cases[] = {
        {"tap",
         {{Step::MoveTo, {0, 0}}, {Step::Press, {0, 0}}, {Step::Release, {0, 0}}},
         {"b:Enter", "b:Down", "b:PotentialDrag", "b:Up", "b:Click"}},
        {"release outside: no click",
         {{Step::Press, {0, 0}}, {Step::MoveTo, {400, 0}}, {Step::Release, {400, 0}}},
         {"b:Enter", "b:Down", "b:PotentialDrag", "b:Exit", "b:BeginDrag", "b:Drag", "b:Up", "b:EndDrag"}},
        {"jitter under the threshold still clicks",
         {{Step::Press, {0, 0}}, {Step::MoveTo, {4, 3}}, {Step::Release, {4, 3}}},
         {"b:Enter", "b:Down", "b:PotentialDrag", "b:Up", "b:Click"}},
        {"drag inside: no click",
         {{Step::Press, {-40, 0}}, {Step::MoveTo, {0, 0}}, {Step::MoveTo, {40, 0}}, {Step::Release, {40, 0}}},
         {"b:Enter", "b:Down", "b:PotentialDrag", "b:BeginDrag", "b:Drag", "b:Drag", "b:Up", "b:EndDrag"}},
        {"hover in and out", {{Step::MoveTo, {0, 0}}, {Step::MoveTo, {500, 500}}}, {"b:Enter", "b:Exit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        GameObject* b = Box("b", {0, 0}, {200, 200});
        b->AddComponent<DragRecorder>();
        // Cases that begin with a press expect an Enter, which needs the pointer to come from
        // outside the box. Whatever this move logs is thrown away by the Take after it.
        Move({-500, -900});  // start off the element
        Take();
        for (const Step& s : c.steps) {
            if (s.kind == Step::MoveTo)
                Move(s.at);
            else if (s.kind == Step::Press)
                Down(s.at);
            else
                Up(s.at);
        }
        // After a tap the pointer is still on the box and this move logs one more exit; after the
        // hover case it is already outside and adds nothing.
        Move({-500, -900});
        V got = Take();
        // The final move away may add the exit of the hover case; compare what the steps made.
        if (!got.empty() && got.back() == "b:Exit" && (c.expected.empty() || c.expected.back() != "b:Exit"))
            got.pop_back();
        EXPECT_EQ(got, c.expected);
        // Removed at once, not at the end of a frame, so the next case's box of the same name is
        // alone under the pointer.
        Object::DestroyImmediate(b);
    }
}

TEST_F(UIEvents, EventsGoToTheNearestHandlerAndUpWhenPassed) {
    GameObject* outer = Box("outer", {0, 0}, {400, 400});
    auto* outerRec = outer->AddComponent<Recorder>();
    (void)outerRec;
    // Has neither a graphic nor a handler, so the search for a handler has to climb past it to
    // reach the outer box.
    GameObject* middle = CreateUIObject("middle", outer->transform());
    middle->transformAs<RectTransform>()->FillParent();
    GameObject* inner = Box("inner", {0, 0}, {100, 100}, middle->transform());

    // No handler on the hit image: its nearest ancestor with one takes the press and click.
    Down({0, 0});
    Up({0, 0});
    // The hit lands on the inner image, yet the log names the outer box throughout: hover, press,
    // release and click all resolve to the same ancestor.
    EXPECT_EQ(Take(), (V{"outer:Enter", "outer:Down", "outer:Up", "outer:Click"}));

    // A handler on the inner element stops the event there unless it passes it on. (The
    // pointer has been over the inner image all along, so no new enter.)
    auto* innerRec = inner->AddComponent<Recorder>();
    Down({0, 0});
    Up({0, 0});
    EXPECT_EQ(Take(), (V{"inner:Down", "inner:Up", "inner:Click"}));
    innerRec->passUp = true;
    Down({0, 0});
    Up({0, 0});
    // The parent sees Down and Click but no Up, since the recorder passes on just those two. The
    // click reaches it although the release did not.
    EXPECT_EQ(Take(), (V{"inner:Down", "outer:Down", "inner:Up", "inner:Click", "outer:Click"}));
}

TEST_F(UIEvents, RaycastFindsTheTopmostTargetThatAcceptsHits) {
    GameObject* back = Box("back", {0, 0}, {300, 300});
    GameObject* front = Box("front", {0, 0}, {300, 300});
    // RaycastTop takes window pixels, so this is canvas (0, 0), the middle of both boxes.
    const Vector2 centre{540, 960};
    EXPECT_EQ(EventSystem::RaycastTop(centre), front) << "the later sibling draws on top";

    front->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(EventSystem::RaycastTop(centre), back);
    front->GetComponent<Image>()->raycastTarget = true;

    front->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(EventSystem::RaycastTop(centre), back);
    // The group must be gone before the next check, or the front box would be skipped for this
    // reason and not for being inactive.
    Object::DestroyImmediate(front->GetComponent<CanvasGroup>());

    front->SetActive(false);
    EXPECT_EQ(EventSystem::RaycastTop(centre), back);
    front->SetActive(true);

    // A mask hides what sticks out of it from the pointer too.
    GameObject* mask = CreateUIObject("mask", canvas->transform());
    mask->transformAs<RectTransform>()->SetSize({100, 100});
    mask->AddComponent<RectMask2D>();
    // Reaches 400 units each way but is cut to the mask's 50. At 120 to the right the pointer is
    // outside the mask and within the front box's 150, so the front box is hit. At 350 it is still
    // inside this box's own rectangle, but the mask hides that part and nothing is hit.
    GameObject* wide = Box("wide", {0, 0}, {800, 800}, mask->transform());
    EXPECT_EQ(EventSystem::RaycastTop(centre), wide);
    EXPECT_EQ(EventSystem::RaycastTop({540 + 120, 960}), front);
    EXPECT_EQ(EventSystem::RaycastTop({540 + 350, 960}), nullptr);
}

// Hits follow the drawing order of canvases whatever else the scene holds: a root canvas's
// sorting, a sorting group above a canvas, a canvas given to an object later, and world objects
// (with sorting groups of their own) made before and between them.
TEST_F(UIEvents, RaycastsFollowTheCanvasesOrderBesideOtherObjects) {
    const Vector2 centre{540, 960};
    // Adds a sorting group with three children that have no graphics. They cannot be hit
    // themselves; they are there to fill the scene between the canvases, so that an order derived
    // from hierarchy position alone would come out differently.
    auto world = [](const std::string& name, int order) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<SortingGroup>()->sortingOrder = order;
        for (int i = 0; i < 3; ++i) GameObject::Create(name + " part", go->transform());
        return go;
    };
    world("world before", 50);
    GameObject* base = Box("base", {0, 0}, {300, 300});
    EXPECT_EQ(EventSystem::RaycastTop(centre), base);

    Canvas* over = Canvas::Create("Over", camera);
    over->sortingOrder = 1;
    world("world between", -50);
    GameObject* onOver = Box("on over", {0, 0}, {300, 300}, over->transform());
    // Created after the box on the higher canvas, but canvas order counts before creation order,
    // so it must not win.
    Box("later in base", {0, 0}, {300, 300});
    EXPECT_EQ(EventSystem::RaycastTop(centre), onOver) << "the canvas sorted higher is on top";

    // The group's order decides for the canvas inside it: 10 puts it above the canvas sorted at 1,
    // and changing it to -10 puts it below again, with no frame run in between.
    GameObject* group = world("group", 10);
    Canvas* grouped = Canvas::Create("Grouped", camera, group->transform());
    GameObject* onGrouped = Box("on grouped", {0, 0}, {300, 300}, grouped->transform());
    EXPECT_EQ(EventSystem::RaycastTop(centre), onGrouped) << "its group sorts above both";
    group->GetComponent<SortingGroup>()->sortingOrder = -10;
    EXPECT_EQ(EventSystem::RaycastTop(centre), onOver);

    // A plain object (in a group sorted above the rest) with a graphic becomes a canvas.
    GameObject* plain = world("plain", 20);
    GameObject* late = CreateUIObject("late", plain->transform());
    GameObject* onLate = Box("on late", {0, 0}, {300, 300}, late->transform());
    EXPECT_EQ(EventSystem::RaycastTop(centre), onOver) << "not drawn outside a canvas";
    // Added by hand instead of through Canvas::Create, so the camera has to be assigned here, and
    // UpdateAll brings the new canvas up to date before the raycast. Destroying the component
    // later takes its box out of the hits again.
    Canvas* lateCanvas = late->AddComponent<Canvas>();
    lateCanvas->worldCamera = camera;
    lateCanvas->sortingOrder = 5;
    Canvas::UpdateAll();
    EXPECT_EQ(EventSystem::RaycastTop(centre), onLate);
    Object::DestroyImmediate(lateCanvas);
    EXPECT_EQ(EventSystem::RaycastTop(centre), onOver);
}

TEST_F(UIEvents, ButtonClicksOnReleaseOverItAndTintsWhilePressed) {
    GameObject* go = Box("button", {0, 0}, {300, 120});
    auto* button = go->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Image* img = go->GetComponent<Image>();

    Down({0, 0});
    EXPECT_EQ(button->currentState(), Selectable::State::Pressed);
    // The tint is kept apart from the image's own colour, so pressing and releasing cannot lose a
    // colour set on the image.
    EXPECT_EQ(img->tint(), button->pressedColor);
    EXPECT_EQ(img->color, Color::white()) << "the image keeps its own colour under the tint";
    Up({0, 0});
    EXPECT_EQ(clicks, 1);
    // Checks only that the press ended: the resting state may be Selected, because a press also
    // moves the focus.
    EXPECT_NE(button->currentState(), Selectable::State::Pressed);

    Down({0, 0});
    // The button is 120 high, so 400 up is well outside it and the release must not count as a
    // click.
    Move({0, 400});
    Up({0, 400});
    EXPECT_EQ(clicks, 1) << "released elsewhere";

    button->SetInteractable(false);
    Down({0, 0});
    Up({0, 0});
    EXPECT_EQ(clicks, 1) << "not interactable";
    EXPECT_EQ(img->tint(), button->disabledColor);
}

// A vertical scroll view 400 high over content 2000 high with a button row at the top.
class ScrollViewEvents : public UIEvents {
protected:
    void SetUp() override {
        // Has to run first, because Box needs the canvas it creates.
        UIEvents::SetUp();
        GameObject* view = Box("view", {0, 0}, {600, 400});
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        GameObject* c = CreateUIObject("content", view->transform());
        content = c->transformAs<RectTransform>();
        // Stretched across the view's width and hung from its top edge. Anchored y is therefore 0
        // at the top and grows as the content moves up, to 2000 - 400 = 1600 at the bottom.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 2000});
        content->SetAnchoredPosition({0, 0});
        scroll->content = content;
        GameObject* row = Box("row", {0, -100}, {600, 180}, c->transform());
        // Box places things for centred anchors, so the position is set again once the anchors are
        // at the top. The row then spans 10 to 190 below the content's top, which is canvas y 190
        // down to 10: a press at (0, 100) hits it and one at (0, 0) just misses it.
        row->transformAs<RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
        row->transformAs<RectTransform>()->SetAnchoredPosition({0, -100});
        rowButton = row->AddComponent<Button>();
        rowButton->onClick.AddListener([this] { ++rowClicks; });
    }
    float Y() const { return content->anchoredPosition().y; }
    // Runs frames without input, giving inertia and spring-back time to act; 60 frames are one
    // second.
    void Idle(int frames) {
        for (int i = 0; i < frames; ++i) Engine::Frame(1.0f / 60);
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* rowButton = nullptr;
    int rowClicks = 0;
};

TEST_F(ScrollViewEvents, DragOnARowScrollsTheViewInsteadOfClicking) {
    // Starts in the middle of the row's button, so the press belongs to the button until the drag
    // threshold is crossed and the scroll view takes over.
    Down({0, 100});
    for (int i = 1; i <= 10; ++i) Move({0, 100 + 20.0f * i});
    // The first 20 pixels only crossed the drag threshold; from there the content follows.
    EXPECT_NEAR(Y(), 180, 0.5f) << "content follows the finger";
    EXPECT_TRUE(scroll->isDragging());
    Up({0, 300});
    EXPECT_EQ(rowClicks, 0);
    EXPECT_FALSE(scroll->isDragging());
    EXPECT_NE(rowButton->currentState(), Selectable::State::Pressed);
}

TEST_F(ScrollViewEvents, ReleasedWithSpeedItGlidesAndSlowsDown) {
    Down({0, 0});
    for (int i = 1; i <= 8; ++i) Move({0, 40.0f * i});
    Up({0, 320});
    const float atRelease = Y();
    // Guards the checks below: without real speed at release there would be no glide to observe.
    ASSERT_GT(scroll->velocity().y, 100);
    Idle(10);
    const float v1 = scroll->velocity().y;
    EXPECT_GT(Y(), atRelease) << "inertia carries on";
    Idle(300);
    // An exact comparison, so the velocity has to be set to zero in the end and not merely decay
    // towards it.
    EXPECT_EQ(scroll->velocity().y, 0) << "it comes to rest";
    // The finger moved at 40 pixels a frame, 2400 a second; a glide that slows down must be below
    // that after ten frames.
    EXPECT_LT(v1, 40.0f * 60);

    scroll->inertia = false;
    Down({0, 0});
    for (int i = 1; i <= 8; ++i) Move({0, 40.0f * i});
    Up({0, 320});
    // Taken after the release and compared with itself later, so it does not matter where the
    // earlier glide left the content.
    const float stop = Y();
    Idle(10);
    EXPECT_NEAR(Y(), stop, 1e-3f) << "without inertia it stops with the finger";
}

TEST_F(ScrollViewEvents, PulledPastTheEndItStretchesThenSpringsBack) {
    Down({0, 0});
    for (int i = 1; i <= 10; ++i) Move({0, -30.0f * i});  // pull the top down by 300
    EXPECT_LT(Y(), 0);
    EXPECT_GT(Y(), -300) << "rubber band gives less than the finger moved";
    Up({0, -300});
    Idle(120);
    EXPECT_NEAR(Y(), 0, 0.5f) << "springs back to the top";

    // The same pull on a clamped view: the content must not leave the edge at all, not even while
    // the finger is down.
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Down({0, 0});
    for (int i = 1; i <= 10; ++i) Move({0, -30.0f * i});
    EXPECT_NEAR(Y(), 0, 1e-3f) << "clamped views stop at the edge";
    Up({0, -300});
}

TEST_F(ScrollViewEvents, WheelScrollsTheViewUnderThePointer) {
    // Built as a move so that At can place it, then turned into a wheel event. It carries the
    // centre even after the pointer has gone to (0, 800), and the last check expects no scrolling
    // there, so the view is picked by the last pointer move and not by this position.
    auto wheel = [&](float steps) {
        InputEvent e = At(InputEvent::PointerMove(0, 0), {0, 0});
        e.type = InputEventType::Wheel;
        e.wheelY = steps;
        Send(e);
    };
    Move({0, 0});
    wheel(-3);  // towards the player: further down the content
    EXPECT_NEAR(Y(), 3 * scroll->scrollSensitivity, 1e-3f);
    wheel(1);
    EXPECT_NEAR(Y(), 2 * scroll->scrollSensitivity, 1e-3f);
    Move({0, 800});  // off the view: the wheel does nothing to it
    wheel(-3);
    EXPECT_NEAR(Y(), 2 * scroll->scrollSensitivity, 1e-3f);
}

TEST_F(ScrollViewEvents, NormalizedPositionRunsFromBottomToTop) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
    // 1 is the top and 0 the bottom, the reverse of anchored y: 0 gives the full scroll range of
    // 1600 and 0.5 gives 800.
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(Y(), 1600, 0.5f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(Y(), 800, 0.5f);
}

TEST_F(ScrollViewEvents, HorizontalNormalizedPositionMovesOnlyAcrossEvenWhenSidewaysDragIsOff) {
    // The anchors stretch with the 600 wide view, so the size delta adds to it: 600 + 1400 = 2000.
    // The overhang of 1400 is split evenly around the centred pivot, which makes the ends +700 and
    // -700.
    content->SetSizeDelta({1400, 2000});  // 2000 wide in a 600 wide view, centred
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-4f);
    scroll->SetHorizontalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition().x, 700, 0.5f);
    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_NEAR(content->anchoredPosition().x, -700, 0.5f);
    EXPECT_NEAR(Y(), 0, 1e-3f);
    EXPECT_FALSE(scroll->horizontal);
}

class Row : public RecyclingListCellView {};

// Supplies a list of one 200 high row followed by 100 high ones, so row i after the first begins
// at 200 + (i - 1) * 100. The uneven first row catches code that multiplies an index by one fixed
// height.
class Rows : public Behaviour, public IRecyclingListDataSource {
public:
    int count = 100;
    // Counts runs of the factory passed to the list, that is views newly built instead of reused.
    int made = 0;
    std::vector<int> asked;
    int GetNumberOfCells(RecyclingList&) override { return count; }
    float GetCellViewSize(RecyclingList&, int i) override { return i == 0 ? 200.0f : 100.0f; }
    RecyclingListCellView* GetCellView(RecyclingList& list, int i, int) override {
        asked.push_back(i);
        return list.GetCellView([this] {
            ++made;
            GameObject* go = CreateUIObject("row", nullptr);
            go->AddComponent<Image>();
            return go;
        });
    }
};

TEST_F(ScrollViewEvents, RecyclingListKeepsOnlyVisibleRowsAndReusesThem) {
    // The fixture's row would sit among the list's own cells. Its button goes with it, so
    // rowButton must not be used in the rest of this test.
    Object::DestroyImmediate(content->GetChild(0)->gameObject());
    auto* list = scroll->gameObject()->AddComponent<RecyclingList>();
    auto* rows = scroll->gameObject()->AddComponent<Rows>();
    // The source has to be in place before ReloadData, which asks it for the count, sizes and
    // views.
    list->dataSource = rows;
    list->ReloadData();
    // 400 high: the 200 row and two 100 rows fill it exactly.
    EXPECT_EQ(list->StartDataIndex(), 0);
    // The end index is inclusive. Row 3 begins at 400, exactly on the view's lower edge, and does
    // not count as visible.
    EXPECT_EQ(list->EndDataIndex(), 2);
    EXPECT_EQ(static_cast<int>(list->ActiveCellViews().size()), 3);
    EXPECT_NEAR(content->rect().height, 200 + 99 * 100, 0.5f);

    // Drag far down the list: rows leaving the view are handed out again.
    for (int k = 0; k < 5; ++k) {
        Down({0, -150});
        for (int i = 1; i <= 10; ++i) Move({0, -150 + 30.0f * i});
        Up({0, 150});
        Idle(30);
    }
    Idle(300);
    const float y = Y();
    ASSERT_GT(y, 1000);
    // Skips the tall first row, then divides by the common height. At y = 1250 this gives 1050 /
    // 100 = 10, plus 1 is row 11, which spans 1200 to 1300. It holds only for y of at least 200,
    // which the assertion before it ensures.
    const int first = static_cast<int>((y - 200) / 100) + 1;
    EXPECT_EQ(list->StartDataIndex(), first);
    // A 400 high view can touch five 100 high rows at once when it stops between two, so six
    // leaves room for one spare.
    EXPECT_LE(rows->made, 6) << "views are recycled, not made per row";
    for (RecyclingListCellView* v : list->ActiveCellViews()) {
        EXPECT_GE(v->dataIndex, list->StartDataIndex());
        EXPECT_LE(v->dataIndex, list->EndDataIndex());
        // Each visible row sits at its place in the content.
        EXPECT_NEAR(-v->rectTransform()->anchoredPosition().y,
                    list->GetScrollPositionForDataIndex(v->dataIndex), 0.5f);
    }

    list->JumpToDataIndex(50);
    EXPECT_EQ(list->StartDataIndex(), 50);
    // An emptied source must also release the views on show, not just stop handing out new ones.
    rows->count = 0;
    list->ReloadData();
    EXPECT_TRUE(list->ActiveCellViews().empty());
}

// A vertical list that hands sideways drags to the view around it (the way a list inside a
// paged view behaves), built only from the scroll view's public drag hooks.
class RoutingScrollRect : public ScrollRect {
public:
    void OnInitializePotentialDrag(PointerEventData& e) override {
        // The direction is not known yet at this point, so both views are prepared; whichever gets
        // the drag later has then seen its start.
        Up<IInitializePotentialDragHandler>(
            e, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
        ScrollRect::OnInitializePotentialDrag(e);
    }
    void OnBeginDrag(PointerEventData& e) override {
        // Decided once per drag and kept until it ends, so a finger that curves does not switch
        // views halfway. A movement of equal parts both ways stays with this list, as does any
        // drag when it scrolls horizontally itself.
        _route = !horizontal && std::fabs(e.delta.x) > std::fabs(e.delta.y);
        if (_route)
            Up<IBeginDragHandler>(e, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        else
            ScrollRect::OnBeginDrag(e);
    }
    void OnDrag(PointerEventData& e) override {
        if (_route)
            Up<IDragHandler>(e, [&](IDragHandler& h) { h.OnDrag(e); });
        else
            ScrollRect::OnDrag(e);
    }
    void OnEndDrag(PointerEventData& e) override {
        if (_route)
            Up<IEndDragHandler>(e, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
        else
            ScrollRect::OnEndDrag(e);
        // Cleared after the end has been delivered, since the branch above still needs it to reach
        // the view that received the beginning.
        _route = false;
    }

private:
    template <class H, class F>
    void Up(PointerEventData& e, F f) {
        // Starts at the parent, because a search from this object would find this very handler and
        // call it again without end. The view therefore needs a parent.
        ExecuteEvents::ExecuteHierarchy<H>(transform()->parent()->gameObject(), e, f);
    }
    bool _route = false;
};

TEST_F(UIEvents, ScrollViewsInsideScrollViewsShareDragsByDirection) {
    // Hangs the content from the view's top left corner, so both offsets start at 0: scrolling
    // down raises y and paging to the right lowers x.
    auto makeView = [&](ScrollRect* sr, RectTransform* content, Vector2 contentSize) {
        content->SetAnchors({0, 1}, {0, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta(contentSize);
        content->SetAnchoredPosition({0, 0});
        sr->content = content;
    };
    GameObject* outerGo = Box("pages", {0, 0}, {600, 600});
    auto* outer = outerGo->AddComponent<ScrollRect>();
    outer->vertical = false;
    // With inertia off in both views, the offsets depend on the finger alone and can be checked as
    // exact numbers.
    outer->inertia = false;
    GameObject* pages = CreateUIObject("pages-content", outerGo->transform());
    makeView(outer, pages->transformAs<RectTransform>(), {1800, 600});

    GameObject* innerGo = Box("list", {0, 0}, {600, 600}, pages->transform());
    innerGo->transformAs<RectTransform>()->SetAnchors({0, 1}, {0, 1});
    innerGo->transformAs<RectTransform>()->SetPivot({0, 1});
    innerGo->transformAs<RectTransform>()->SetAnchoredPosition({0, 0});
    auto* inner = innerGo->AddComponent<RoutingScrollRect>();
    inner->horizontal = false;
    inner->inertia = false;
    GameObject* rows = CreateUIObject("rows", innerGo->transform());
    makeView(inner, rows->transformAs<RectTransform>(), {600, 3000});
    Canvas::UpdateAll();

    auto drag = [&](Vector2 from, Vector2 step, int n) {
        Down(from);
        for (int i = 1; i <= n; ++i) Move(from + step * static_cast<float>(i));
        Up(from + step * static_cast<float>(n));
    };
    drag({0, 0}, {0, 30}, 8);  // upwards: the list scrolls
    // Eight moves of 30 make 240, of which the first 30 go into crossing the drag threshold,
    // leaving 210. The sideways drag below loses the same amount.
    EXPECT_NEAR(inner->content->anchoredPosition().y, 210, 0.5f);
    EXPECT_NEAR(outer->content->anchoredPosition().x, 0, 1e-3f);
    drag({0, 0}, {-30, 0}, 8);  // sideways: the pages move, the list stays
    EXPECT_NEAR(outer->content->anchoredPosition().x, -210, 0.5f);
    EXPECT_NEAR(inner->content->anchoredPosition().y, 210, 0.5f);
}

TEST_F(UIEvents, KeyboardAndControllerMoveTheFocusAndSubmit) {
    std::vector<std::string> clicked;
    auto button = [&](const std::string& name, Vector2 pos) {
        GameObject* go = Box(name, pos, {300, 100});
        auto* b = go->AddComponent<Button>();
        // The name is captured by value because the listener outlives this call; the list of
        // clicks is captured by reference and outlives the presses.
        b->onClick.AddListener([&clicked, name] { clicked.push_back(name); });
        return b;
    };
    button("top", {0, 300});
    Button* mid = button("mid", {0, 0});
    button("right", {400, 0});
    Button* low = button("low", {0, -300});
    // Lies between the middle button and the slider, so moving the focus down or up has to step
    // over it.
    low->SetInteractable(false);
    GameObject* sgo = Box("slider", {0, -600}, {600, 60});
    auto* slider = sgo->AddComponent<Slider>();
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    slider->SetValue(5);

    auto focused = [&] {
        GameObject* g = events->currentSelectedGameObject();
        return g ? g->name : std::string("none");
    };
    Key(Key::Down);
    EXPECT_EQ(focused(), "top") << "the first key focuses the top element";
    Key(Key::Down);
    EXPECT_EQ(focused(), "mid");
    EXPECT_EQ(mid->currentState(), Selectable::State::Selected);
    Key(Key::Right);
    EXPECT_EQ(focused(), "right");
    Key(Key::Left);
    EXPECT_EQ(focused(), "mid");
    Key(Key::Down);
    EXPECT_EQ(focused(), "slider") << "the disabled button is skipped";
    Key(Key::Right);
    Key(Key::Right);
    // Two presses in whole steps take it from 5 to 7, and the focus stays on the slider although
    // left and right move it elsewhere on buttons.
    EXPECT_EQ(slider->value(), 7) << "left and right move a focused slider";
    Key(Key::Up);
    Key(Key::Up);
    EXPECT_EQ(focused(), "top");
    Key(Key::Enter);
    Key(Key::Space);
    // Enter and Space both submit, so the focused button is clicked twice.
    EXPECT_EQ(clicked, (V{"top", "top"}));
    Key(Key::Tab);
    EXPECT_EQ(focused(), "mid") << "Tab goes in reading order";
    Key(Key::Tab);
    // The two buttons share a height, so reading order goes from left to right between them.
    EXPECT_EQ(focused(), "right");

    // A press elsewhere moves the focus with it; a press on nothing clears it.
    Down({0, 300});
    Up({0, 300});
    EXPECT_EQ(focused(), "top");
    Down({-500, -900});
    Up({-500, -900});
    EXPECT_EQ(focused(), "none");
}

// A popup's dimming covers the screen behind it: the keys then reach only what a tap could.
TEST_F(UIEvents, TheKeysStayOnWhatCoversTheScreen) {
    std::vector<std::string> clicked;
    auto button = [&](const std::string& name, Vector2 pos, Transform* parent = nullptr) {
        GameObject* go = Box(name, pos, {300, 100}, parent);
        go->AddComponent<Button>()->onClick.AddListener([&clicked, name] { clicked.push_back(name); });
        return go;
    };
    button("behind top", {0, 600});
    button("behind low", {0, -600});
    // The popup on its own canvas drawn above: a full-screen dimming and a paper with two buttons.
    Canvas* popups = Canvas::Create("Popups", camera);
    popups->sortingOrder = 100;
    // Its image covers the whole screen on a canvas sorted above, so a tap on either button behind
    // would hit it first. Key handling is expected to apply the same test.
    GameObject* dim = Box("dimming", {0, 0}, {1080, 1920}, popups->transform());
    button("ok", {0, 100}, dim->transform());
    button("close", {0, -100}, dim->transform());
    dim->SetActive(false);

    auto focused = [&] {
        GameObject* g = events->currentSelectedGameObject();
        return g ? g->name : std::string("none");
    };
    Down({0, 600});  // the player's press leaves the focus on the button that opens the popup
    Up({0, 600});
    ASSERT_EQ(focused(), "behind top");
    // The tap that set the focus also clicked the button and would spoil the empty check below.
    clicked.clear();
    dim->SetActive(true);
    Key(Key::Enter);
    EXPECT_TRUE(clicked.empty()) << "a covered button takes no key";
    Key(Key::Down);
    EXPECT_EQ(focused(), "ok") << "the first move focuses the popup, not what is under it";
    // Three steps over two buttons go past the end at least once, which is where the focus could
    // slip out to the screen behind.
    for (int i = 0; i < 3; ++i) {
        Key(Key::Tab);
        EXPECT_TRUE(focused() == "ok" || focused() == "close") << focused();
    }
    // Pressed twice because the focus may be on either button. The extra press finds nothing
    // higher in the popup and must leave the focus there, although a covered button lies further
    // up.
    Key(Key::Up);
    Key(Key::Up);
    EXPECT_EQ(focused(), "ok");
    Key(Key::Down);
    Key(Key::Down);
    EXPECT_EQ(focused(), "close");
    Key(Key::Enter);
    EXPECT_EQ(clicked, (V{"close"}));

    // Gone again, the screen behind is reachable.
    dim->SetActive(false);
    // The focused button has just become inactive, so this move starts afresh and picks the
    // topmost element, as the very first key does.
    Key(Key::Down);
    EXPECT_EQ(focused(), "behind top");
    Key(Key::Down);
    EXPECT_EQ(focused(), "behind low");
}

// Escape (a controller's B) goes to the focused element when it handles cancels, else to the
// topmost one a tap could reach that does: the popup's close button before the screen's back.
TEST_F(UIEvents, EscapeCancelsTheFocusedElementOrTheTopmostReachableOne) {
    // Logs through the shared log, so Take shows which object received the cancel and that no
    // second one did.
    struct Canceller : Behaviour, ICancelHandler {
        void OnCancel() override { Log().push_back(name() + ":Cancel"); }
    };
    auto button = [&](const std::string& name, Vector2 pos, Transform* parent, bool cancels) {
        GameObject* go = Box(name, pos, {300, 100}, parent);
        go->AddComponent<Button>();
        if (cancels) go->AddComponent<Canceller>();
        return go;
    };
    button("back", {-300, 800}, canvas->transform(), true);
    GameObject* field = button("field", {0, 0}, canvas->transform(), false);
    Canvas* popups = Canvas::Create("Popups", camera);
    popups->sortingOrder = 100;
    GameObject* dim = Box("dimming", {0, 0}, {1080, 1920}, popups->transform());
    GameObject* close = button("close", {300, 500}, dim->transform(), true);
    GameObject* editor = button("editor", {0, 0}, dim->transform(), true);
    dim->SetActive(false);

    Key(Key::Escape);
    EXPECT_EQ(Take(), (V{"back:Cancel"})) << "nothing focused: the screen's own back";
    events->SetSelectedGameObject(field);
    Key(Key::Escape);
    EXPECT_EQ(Take(), (V{"back:Cancel"})) << "the focused element does not cancel: still the back";

    dim->SetActive(true);
    // Switched off so that the close button is the one element in the popup able to cancel. The
    // focus is still on the field, now covered.
    editor->SetActive(false);
    Key(Key::Escape);
    EXPECT_EQ(Take(), (V{"close:Cancel"})) << "the popup's close, never the covered back";
    editor->SetActive(true);
    events->SetSelectedGameObject(editor);
    Key(Key::Escape);
    EXPECT_EQ(Take(), (V{"editor:Cancel"})) << "a focused element that cancels takes it itself";
    // What remains of the popup is the dimming, which handles no cancel but still covers the back
    // button, so Escape must reach nobody.
    close->SetActive(false);
    editor->SetActive(false);
    Key(Key::Escape);
    EXPECT_TRUE(Take().empty()) << "a popup without a way back keeps Escape from the screen";
}

TEST_F(UIEvents, SliderFollowsThePointerAndToggleFlips) {
    GameObject* sgo = Box("slider", {0, 0}, {1000, 80});
    auto* slider = sgo->AddComponent<Slider>();
    GameObject* fill = CreateUIObject("fill", sgo->transform());
    // Keeps the fill from catching the pointer, so presses land on the slider itself.
    fill->AddComponent<Image>()->raycastTarget = false;
    slider->fillRect = fill->transformAs<RectTransform>();
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    Down({250, 0});  // three quarters along
    // The slider spans canvas x -500 to 500, so 250 gives (250 + 500) / 1000 = 0.75.
    EXPECT_NEAR(slider->value(), 0.75f, 1e-3f);
    EXPECT_NEAR(slider->fillRect->anchorMax().x, 0.75f, 1e-3f);
    Move({-250, 0});  // no drag threshold for sliders: it follows at once
    EXPECT_NEAR(slider->value(), 0.25f, 1e-3f);
    // Far off the slider and off the screen, yet the pressed slider keeps following the pointer.
    Move({-900, 0});
    EXPECT_EQ(slider->value(), 0) << "clamped at the start";
    Up({-900, 0});
    // One notification for the press and one for each move; the release changes nothing and adds
    // none.
    EXPECT_EQ(seen.size(), 3u);
    // NaN fails every ordering comparison, so a clamp alone might let it through; the slider must
    // still report a usable number.
    slider->SetValue(std::nanf(""));
    EXPECT_EQ(slider->value(), 0);

    // Grabbing the handle off its centre moves it with the finger, without a jump.
    GameObject* area = CreateUIObject("area", sgo->transform());
    area->transformAs<RectTransform>()->FillParent();
    GameObject* handle = Box("handle", {0, 0}, {60, 80}, area->transform());
    handle->transformAs<RectTransform>()->SetAnchors({0, 0}, {0, 1});
    handle->transformAs<RectTransform>()->SetSizeDelta({60, 0});
    slider->handleRect = handle->transformAs<RectTransform>();
    slider->SetValue(0.5f);  // handle centre at canvas x 0
    // The handle reaches 30 to each side, so this grabs it 20 right of its centre. At 120 the
    // centre belongs at 100, giving (100 + 500) / 1000 = 0.6; without keeping the grab offset it
    // would be 0.62.
    Down({20, 0});
    EXPECT_NEAR(slider->value(), 0.5f, 1e-3f);
    Move({120, 0});
    EXPECT_NEAR(slider->value(), 0.6f, 1e-3f);
    Up({120, 0});

    GameObject* tgo = Box("toggle", {0, 400}, {120, 120});
    auto* toggle = tgo->AddComponent<Toggle>();
    GameObject* check = CreateUIObject("check", tgo->transform());
    toggle->graphic = check->AddComponent<Image>();
    std::vector<bool> changes;
    toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    Down({0, 400});
    Up({0, 400});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(toggle->graphic->visible);
    Down({0, 400});
    Up({0, 400});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(toggle->graphic->visible);
    // One notification per click, each with the new state, and none from setting the toggle up.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(UIEvents, ObjectsDestroyedMidPressAreForgotten) {
    GameObject* b = Box("b", {0, 0}, {200, 200});
    b->AddComponent<DragRecorder>();
    Down({0, 0});
    // Destruction is deferred here, unlike DestroyImmediate, so a frame is run to carry it out
    // while the pointer is still held down.
    Object::Destroy(b);
    Engine::Frame(1.0f / 60);
    Move({50, 50});
    Up({50, 50});
    Down({0, 0});
    Up({0, 0});
    // The log stops at the first press. The later move is long enough for a drag, and the second
    // press falls where the box was, so a stale pointer to it would show up as further events or a
    // crash.
    EXPECT_EQ(Take(), (V{"b:Enter", "b:Down", "b:PotentialDrag"}));
}

}  // namespace
}  // namespace sc
