/*
 * Drives a paged scroll view with simulated presses, moves and releases, and checks where it comes
 * to rest, what it reports through its events and when it warns. The shared helper builds the
 * view, its content and the pages, runs one frame so that the layout is ready, and records page
 * changes in a list that the tests compare with the expected pages. A pointer step runs one engine
 * frame, so the number of moves sets how fast a gesture is. The last test nests a vertical list in
 * a page and checks that the direction of a drag decides which scroller moves.
 */
#include "widgets/scroll_snap_rect.h"

#include "platform/core/log.h"
#include "widget_fixture.h"
#include "widgets/nested_scroll_view.h"

namespace sc {
namespace {

class ScrollSnapRectTest : public WidgetTest {
protected:
    // Three 1 080 x 600 pages at the centre of the screen.
    ScrollSnapRect* MakePages(int pages = 3, bool horizontal = true, bool vertical = false) {
        view = Box("Pages", {0, 0}, {1080, 600});
        view->AddComponent<Image>();
        content = Box("Content", {0, 0}, {1080, 600}, view->transform())->transformAs<RectTransform>();
        // The pages are stacked on one spot here; it is the snap component that spreads them side
        // by side.
        for (int i = 0; i < pages; ++i) Box("Page" + std::to_string(i), {0, 0}, {1080, 600}, content);
        auto* sr = view->AddComponent<ScrollRect>();
        sr->content = content;
        sr->horizontal = horizontal;
        sr->vertical = vertical;
        auto* snap = view->AddComponent<ScrollSnapRect>();
        snap->PageChanged.Add([this](int p) { changes.push_back(p); });
        Wait(kFrame);
        // Drops whatever the set-up frame reported, so a test sees just the changes it causes
        // itself.
        changes.clear();
        return snap;
    }
    // Presses at the centre and moves by `dx` in `steps` frames, then lets go.
    void Drag(float dx, int steps, float dy = 0) {
        Down({0, 0});
        // The last move lands exactly on the release point. Ten steps to -150 are 15 units a frame
        // and, with the press and release frames, take 12 frames or 0.2 s.
        for (int i = 1; i <= steps; ++i) Move({dx * i / steps, dy * i / steps});
        Up({dx, dy});
    }
    float ContentX() const { return content->anchoredPosition().x; }

    GameObject* view = nullptr;
    RectTransform* content = nullptr;
    std::vector<int> changes;
};

TEST_F(ScrollSnapRectTest, PagesSitEdgeToEdge) {
    ScrollSnapRect* s = MakePages();
    ASSERT_EQ(s->pageCount(), 3);
    // A page position is the content's x that brings that page to the centre: 1080 for page 0, 0
    // for page 1 and -1080 for page 2.
    EXPECT_EQ(s->pagePositions()[0], (Vector2{1080, 0}));
    EXPECT_EQ(s->pagePositions()[2], (Vector2{-1080, 0}));
    EXPECT_FLOAT_EQ(ContentX(), 1080);
    EXPECT_EQ(content->GetChild(1)->localPosition().x, 0);
}

TEST_F(ScrollSnapRectTest, DragsEndOnAPage) {
    struct Case {
        const char* label;
        // The content starts at 1080, so a slow -600 leaves it near 480, closer to page 1 at 0
        // than to page 0. A -1300 drag leaves it near -220, still nearest to page 1 and not page
        // 2.
        float dx;
        int steps;  // frames of 1/60 s
        int page;
    } cases[] = {
        {"a flick of 150 units in 0.2 s moves one page though it stays nearer the old one", -150, 10, 1},
        {"a slow drag past half a page snaps to the nearest", -600, 60, 1},
        {"a slow short drag goes back", -300, 60, 0},
        {"a drag longer than a page is never a flick", -1300, 6, 1},
        {"a flick towards the previous page at the first page stays", 150, 10, 0},
    };
    for (const Case& c : cases) {
        ScrollSnapRect* s = MakePages();
        Drag(c.dx, c.steps);
        // Checked before the glide has run: the page is chosen at release and reported once, even
        // when it is the page the drag started on.
        EXPECT_EQ(changes, std::vector<int>{c.page}) << c.label;
        Wait(1.5f);
        EXPECT_EQ(s->currentPage(), c.page) << c.label;
        EXPECT_FLOAT_EQ(ContentX(), s->pagePositions()[static_cast<size_t>(c.page)].x) << c.label;
        EXPECT_FALSE(s->isGliding()) << c.label;
        // A leftover velocity could carry the content off the page again after the snap.
        EXPECT_EQ(view->GetComponent<ScrollRect>()->velocity(), Vector2{}) << c.label;
        // The next case builds its own view on the same spot, so this one must be gone before the
        // next press.
        Object::DestroyImmediate(view);
    }
}

TEST_F(ScrollSnapRectTest, DraggingSideAndPageRequests) {
    ScrollSnapRect* s = MakePages();
    std::vector<int> sides;
    s->DraggingSideChanged.Add([&](int side) { sides.push_back(side); });
    Down({0, 0});
    Move({-30, 0});
    Move({-60, 0});
    Move({-40, 0});
    EXPECT_EQ(changes, std::vector<int>{}) << "following the finger chooses no page";
    // Crosses to the right of the press point, which flips the reported side from 1 (towards the
    // next page) to -1.
    Move({20, 0});
    Up({20, 0});
    // Stops the test here if too few sides came in, because front() and back() need a non-empty
    // vector.
    ASSERT_GE(sides.size(), 2u);
    EXPECT_EQ(sides.front(), 1);
    EXPECT_EQ(sides.back(), -1);
    changes.clear();
    s->LerpToPage(7);
    // Page 7 was clamped to 2, so this asks for the page already chosen and still adds a second 2
    // to the list.
    s->LerpToPage(2);
    s->PreviousScreen();
    s->GoToPage(-3);
    EXPECT_EQ(changes, (std::vector<int>{2, 2, 1, 0})) << "clamped, and raised even when unchanged";
}

TEST_F(ScrollSnapRectTest, ConfusingDirectionsAndMarkersWarn) {
    std::vector<std::string> warnings;
    Log::SetSink([&](LogLevel, const std::string& line) { warnings.push_back(line); });
    ScrollSnapRect* s = MakePages(3, true, true);
    EXPECT_TRUE(s->isHorizontal());
    Object::DestroyImmediate(view);
    view = Box("Pages", {0, 0}, {1080, 600});
    content = Box("Content", {0, 0}, {1080, 600}, view->transform())->transformAs<RectTransform>();
    Box("Page", {0, 0}, {1080, 600}, content);
    Box("Page", {0, 0}, {1080, 600}, content);
    GameObject* dots = Box("Dots", {0, 0}, {100, 20});
    // One dot for two pages gives the count mismatch that the second warning reports.
    Box("Dot", {0, 0}, {20, 20}, dots->transform())->AddComponent<Image>();
    view->AddComponent<ScrollRect>()->content = content;
    view->GetComponent<ScrollRect>()->vertical = false;
    auto* marked = view->AddComponent<ScrollSnapRect>();
    marked->unselectedPage = Sprite::FromArt("ui/page_dot");
    marked->selectedPage = Sprite::FromArt("ui/page_dot_selected");
    marked->pageSelectionIcons = dots;
    Wait(kFrame);
    // The sink refers to the local warnings vector, so it has to be removed before the test
    // returns.
    Log::SetSink(nullptr);
    auto has = [&](const std::string& w) {
        for (const auto& line : warnings)
            if (line.find(w) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("Confusing setting of horizontal/vertical direction. Default set to horizontal."));
    EXPECT_TRUE(has("Different count of pages and selection icons - will not show page selection"));
}

TEST_F(ScrollSnapRectTest, AVerticalListInsideThePagesHandsSidewaysDragsUp) {
    ScrollSnapRect* s = nullptr;
    NestedScrollView* list = nullptr;
    RectTransform* rows = nullptr;
    {
        ObjectBuildScope scope;
        view = Box("Pages", {0, 0}, {1080, 600});
        view->AddComponent<Image>();
        content = Box("Content", {0, 0}, {1080, 600}, view->transform())->transformAs<RectTransform>();
        GameObject* page0 = Box("Page0", {0, 0}, {1080, 600}, content);
        Box("Page1", {0, 0}, {1080, 600}, content);
        auto* sr = view->AddComponent<ScrollRect>();
        sr->content = content;
        sr->vertical = false;
        s = view->AddComponent<ScrollSnapRect>();
        GameObject* listGo = Box("List", {0, 0}, {1000, 500}, page0->transform());
        listGo->AddComponent<Image>();
        rows = Box("Rows", {0, 0}, {1000, 2000}, listGo->transform())->transformAs<RectTransform>();
        list = listGo->AddComponent<NestedScrollView>();
        list->content = rows;
        list->horizontal = false;
        // Without inertia or limits at the edges the rows move just as far as the finger takes
        // them, which lets the checks below compare exact distances.
        list->inertia = false;
        list->movementType = ScrollRect::MovementType::Unrestricted;
    }
    Wait(kFrame);
    const float rowsY = rows->anchoredPosition().y;
    // Sideways: the pages turn, the list stays.
    Down({0, 0});
    // Forty units sideways against five up makes this a sideways drag, so the list passes it to
    // the pages.
    Move({-40, 5});
    EXPECT_TRUE(list->routeToParent);
    for (int i = 2; i <= 10; ++i) Move({-70.0f * i, 5});
    EXPECT_FLOAT_EQ(rows->anchoredPosition().y, rowsY);
    EXPECT_LT(ContentX(), s->pagePositions()[0].x - 500);
    Up({-700, 5});
    // The routing ends with the drag, so the next one is judged by its own direction.
    EXPECT_FALSE(list->routeToParent);
    Wait(1.5f);
    EXPECT_EQ(s->currentPage(), 1);

    // Up and down on the list (back on the first page): the list scrolls, the pages do not.
    s->GoToPage(0);
    Wait(1.5f);
    Down({0, 0});
    // The first move already reaches y 30, where the drag begins; the other nine add 270, the
    // distance expected of the rows.
    for (int i = 1; i <= 10; ++i) Move({3, 30.0f * i});
    EXPECT_FALSE(list->routeToParent);
    Up({3, 300});
    // The list follows the finger from where the drag began (past the drag threshold).
    EXPECT_NEAR(rows->anchoredPosition().y, rowsY + 270, 1);
    Wait(1.0f);
    EXPECT_FLOAT_EQ(ContentX(), s->pagePositions()[0].x);
}

}  // namespace
}  // namespace sc
