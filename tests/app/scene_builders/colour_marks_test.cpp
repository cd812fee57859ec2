// Colour marks on the play screen, checked on its pictures as players with the three common
// colour-vision deficiencies see them (each picture run through the simulation matrices of
// Machado, Oliveira and Fernandes, 2009, at full severity): the right and the wrong mark still
// differ, and the mark of the next ingredient shows beside it and beside no later one.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "app/scene_builders/game_screen_fixture.h"
#include "persistence/accessibility_settings.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/software_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "playfield/ingredient.h"
#include "screens/day/day_bot.h"

namespace sc {
namespace {

using Type = GameSettings::Type;
using Matrix = std::array<float, 9>;

struct Deficiency {
    const char* name;
    Matrix m;
};
const Deficiency kDeficiencies[] = {
    {"none", {1, 0, 0, 0, 1, 0, 0, 0, 1}},
    {"protanopia",
     {0.152286f, 1.052583f, -0.204868f, 0.114503f, 0.786281f, 0.099216f, -0.003882f, -0.048116f, 1.051998f}},
    {"deuteranopia",
     {0.367322f, 0.860646f, -0.227968f, 0.280085f, 0.672501f, 0.047413f, -0.011820f, 0.042940f, 0.968881f}},
    {"tritanopia",
     {1.255528f, -0.076749f, -0.178779f, -0.078411f, 0.930809f, 0.147602f, 0.004733f, 0.691367f, 0.303900f}},
};

constexpr int kW = 540, kH = 960;

struct Picture {
    std::vector<std::uint8_t> rgba;
    // The colour as seen with the deficiency, linear RGB 0-1.
    std::array<float, 3> Seen(int x, int y, const Matrix& m) const {
        x = std::clamp(x, 0, kW - 1);
        y = std::clamp(y, 0, kH - 1);
        const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * kW + x) * 4];
        auto linear = [](std::uint8_t c) {
            const float v = c / 255.0f;
            return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
        };
        const float r = linear(p[0]), g = linear(p[1]), b = linear(p[2]);
        std::array<float, 3> out{};
        for (int i = 0; i < 3; ++i)
            out[i] = std::clamp(m[i * 3] * r + m[i * 3 + 1] * g + m[i * 3 + 2] * b, 0.0f, 1.0f);
        return out;
    }
};

Picture Draw() {
    SoftwareRenderer renderer(kW, kH);
    DrawList list;
    FrameRenderer::Render(renderer, list);
    return {renderer.Pixels()};
}

// The mean distance between two pictures' squares (centres given, `half` pixels each way) as
// the deficiency shows them.
float Difference(const Picture& a, int ax, int ay, const Picture& b, int bx, int by, int half,
                 const Matrix& m) {
    double sum = 0;
    int n = 0;
    for (int dy = -half; dy <= half; ++dy)
        for (int dx = -half; dx <= half; ++dx) {
            const auto p = a.Seen(ax + dx, ay + dy, m), q = b.Seen(bx + dx, by + dy, m);
            sum += std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                             (p[2] - q[2]) * (p[2] - q[2]));
            ++n;
        }
    return static_cast<float>(sum / n);
}

// Pixel (x right, y down) of a world point, by the main camera.
std::pair<int, int> PixelOf(Vector3 world) {
    const Camera* camera = Camera::main();
    const Vector3 s = camera->WorldToScreenPoint(world);
    return {static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(camera->pixelHeight() - s.y))};
}

class ColourMarks : public GameScreenFixture {
protected:
    void TearDown() override {
        AccessibilitySettings::ResetToDefaults();
        GameScreenFixture::TearDown();
    }
    static SpriteRenderer* ShownMark() {
        for (GameObject* root : ObjectWorld::Roots())
            for (SpriteRenderer* r : root->GetComponentsInChildren<SpriteRenderer>(false))
                if (r->gameObject()->name == "ColourMark" && r->enabled()) return r;
        return nullptr;
    }
};

TEST_F(ColourMarks, RightFromWrongAndNextFromLaterInEveryColourVision) {
    NextDay(Type::Usual);
    AccessibilitySettings::colourMarks = true;
    ASSERT_NE(OpenDay(), nullptr);
    ASSERT_TRUE(WaitForInput());
    Wait(0.6);  // the outline has popped in

    // Next from later: the mark beside the next ingredient, the same place beside the one
    // above it, with the mark and without.
    SpriteRenderer* mark = ShownMark();
    ASSERT_NE(mark, nullptr);
    const auto& ingredients = Day()->recipeScroll->ingredients;
    ASSERT_GE(ingredients.size(), 2u);
    const auto [mx, my] = PixelOf(mark->transform()->position());
    const auto [nx, ny] = PixelOf(ingredients.back()->transform()->position());
    const auto [lx, ly] = PixelOf(ingredients[ingredients.size() - 2]->transform()->position());
    ASSERT_LT(mx, nx);  // on its left
    const Picture with = Draw();
    mark->SetEnabled(false);
    const Picture without = Draw();
    mark->SetEnabled(true);
    for (const Deficiency& d : kDeficiencies) {
        SCOPED_TRACE(d.name);
        EXPECT_GT(Difference(with, mx, my, without, mx, my, 8, d.m), 0.2f) << "the next ingredient's mark";
        EXPECT_LT(Difference(with, mx + lx - nx, my + ly - ny, without, mx + lx - nx, my + ly - ny, 8, d.m),
                  0.01f)
            << "no mark beside a later ingredient";
    }

    // Right from wrong: one button's mark after a right tap and after a wrong one.
    const int id = PressFor(true);
    IngredientButton* button = ButtonFor(id);
    ASSERT_NE(button, nullptr);
    float bx = 0, by = 0;
    ASSERT_TRUE(DayBot::ScreenPointOf(button, bx, by));
    button->OnSubmit();
    Wait(0.08);
    const Picture right = Draw();
    for (int i = 0; i < 600 && (Day()->ExtendedRecipe().empty() || Day()->ExtendedRecipe().front().id == id ||
                                !Day()->IsInputAllowed());
         ++i) {
        if (Day()->IsInputAllowed() && !Day()->ExtendedRecipe().empty()) TapItem(true, 0);
        Frames(1);
    }
    ASSERT_NE(Day()->ExtendedRecipe().front().id, id);
    Wait(1);  // the last mark has faded
    button->OnSubmit();
    Wait(0.08);
    const Picture wrong = Draw();
    const int x = static_cast<int>(bx), y = static_cast<int>(by);
    for (const Deficiency& d : kDeficiencies) {
        SCOPED_TRACE(d.name);
        EXPECT_GT(Difference(right, x, y, wrong, x, y, 22, d.m), 0.2f) << "right and wrong marks look alike";
    }
}

}  // namespace
}  // namespace sc
