// Drawing speed: a scene of 300 overlapping textured meshes and 50 texts, and an empty frame,
// through the offscreen software renderer and through the window's accelerated renderer
// (a hidden window; under xvfb-run it is a real X window, with SDL's dummy video driver
// there is none and those runs are skipped).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/software_renderer.h"
#include "platform/render/window.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

// Both renderers draw the same scene because the generator starts from the fixed seed 7. The draws
// inside each braced list run left to right, x before y, so adding or moving a draw changes every
// later position.
void BuildScene(bool full) {
    sc::Engine::ResetForTests();
    sc::Input::SetScreenSize(kWidth, kHeight);
    sc::Camera::SetTargetSize(kWidth, kHeight);
    sc::GameObject* camGo = sc::GameObject::Create("Camera");
    auto* cam = camGo->AddComponent<sc::Camera>();
    // The empty variant keeps only the camera, so its time is the fixed cost of a frame to compare
    // with the full scene.
    if (!full) return;
    sc::RandomGenerator rng(7);
    // One mesh is shared by all 300 objects; only position, scale, sprite and sorting order differ
    // between them.
    auto mesh = std::make_shared<sc::Mesh>();
    // A textured octagon with coloured rim vertices.
    mesh->vertices.push_back({0, 0, 0});
    mesh->uv.push_back({0.5f, 0.5f});
    mesh->colors.push_back(sc::Color::white());
    for (int i = 0; i < 8; ++i) {
        float a = i * 45 * sc::kDeg2Rad;
        mesh->vertices.push_back({std::cos(a), std::sin(a), 0});
        // v runs against y: at 90 degrees the rim vertex has y = 1 and v = 0.5 - 0.5 = 0, while
        // the centre vertex stays at 0.5, 0.5.
        mesh->uv.push_back({0.5f + 0.5f * std::cos(a), 0.5f - 0.5f * std::sin(a)});
        mesh->colors.push_back(sc::Color{0.5f + 0.5f * std::cos(a), 0.7f, 0.5f + 0.5f * std::sin(a), 0.9f});
        // A fan around vertex 0. The modulo closes the ring: i = 7 gives 0, 8, 1 rather than
        // reaching for a vertex 9 that does not exist.
        mesh->triangles.insert(mesh->triangles.end(), {0, 1 + i, 1 + (i + 1) % 8});
    }
    for (int i = 0; i < 300; ++i) {
        sc::GameObject* go = sc::GameObject::Create("Mesh");
        go->transform()->SetLocalPosition({rng.Range(-4.0f, 4.0f), rng.Range(-8.0f, 8.0f), 0});
        go->transform()->SetLocalScale({rng.Range(0.8f, 2.0f), rng.Range(0.8f, 2.0f), 1});
        auto* mr = go->AddComponent<sc::MeshRenderer>();
        mr->mesh = mesh;
        // The two sprites alternate, 150 objects each, so creation order keeps switching texture.
        mr->sprite = sc::Sprite::FromArt(i % 2 ? "demo/checker" : "demo/star");
        mr->sortingOrder = static_cast<int>(rng.Range(0, 10));
    }
    sc::Canvas* canvas = sc::Canvas::Create("Canvas", cam);
    for (int i = 0; i < 50; ++i) {
        sc::GameObject* go = sc::CreateUIObject("Text", canvas->transform());
        auto* rt = go->transformAs<sc::RectTransform>();
        rt->SetSize({700, 120});
        rt->SetAnchoredPosition({rng.Range(-200.0f, 200.0f), rng.Range(-900.0f, 900.0f)});
        auto* t = go->AddComponent<sc::Text>();
        t->SetFontSize(44);
        t->SetText("Order " + std::to_string(i) + ": <#397CAE>burger</color> with cheese");
    }
}

void RunOffscreen(benchmark::State& state, bool full) {
    BuildScene(full);
    sc::SoftwareRenderer renderer(kWidth, kHeight);
    sc::DrawList list;
    sc::FrameRenderer::Render(renderer, list);  // rasterise art and glyphs before timing
    for (auto _ : state) {
        sc::FrameRenderer::Render(renderer, list);
        // The pixels are never read here, so this stops the compiler from treating the drawing as
        // unused work.
        benchmark::DoNotOptimize(renderer.Pixels().data());
    }
    // Read after the timed loop, from the list as the last frame left it; a plain counter is
    // reported as it is, not divided by the iterations.
    state.counters["draws"] = static_cast<double>(list.CommandCount());
    state.counters["batches"] = static_cast<double>(list.Batches().size());
    sc::Engine::ResetForTests();
}

void RunAccelerated(benchmark::State& state, bool full) {
    sc::WindowOptions o;
    o.width = kWidth;
    o.height = kHeight;
    // With vsync on, Present could wait for the display and the figure would show its refresh rate
    // instead of the drawing cost.
    o.vsync = false;
    o.hidden = true;
    std::string error;
    auto window = sc::Window::Open(o, &error);
    if (!window) {
        // SkipWithError only marks the run, so the return is needed. The window is opened before
        // the scene, which leaves nothing to reset on this path.
        state.SkipWithError(("no accelerated renderer: " + error).c_str());
        return;
    }
    BuildScene(full);
    // Must follow BuildScene, which sets the target to 540x960; the window's own target size
    // replaces that.
    sc::Camera::SetTargetSize(window->TargetWidth(), window->TargetHeight());
    sc::DrawList list;
    // An untimed first frame, presented too, keeps first-use work out of the loop as in the
    // offscreen run.
    sc::FrameRenderer::Render(*window, list);
    window->Present();
    for (auto _ : state) {
        sc::FrameRenderer::Render(*window, list);
        window->Present();
    }
    state.SetLabel(window->RendererName());
    state.counters["draws"] = static_cast<double>(list.CommandCount());
    state.counters["batches"] = static_cast<double>(list.Batches().size());
    sc::Engine::ResetForTests();
}

// Timed in each: building the frame's draw list from the scene and drawing it, in the software
// renderer (Offscreen) or the hidden window's accelerated renderer with its present
// (Accelerated). Outside the timing: building the scene and a first frame that rasterises the
// art and glyphs.
void BM_OffscreenEmptyFrame(benchmark::State& s) { RunOffscreen(s, false); }
void BM_OffscreenMeshesAndTexts(benchmark::State& s) { RunOffscreen(s, true); }
void BM_AcceleratedEmptyFrame(benchmark::State& s) { RunAccelerated(s, false); }
void BM_AcceleratedMeshesAndTexts(benchmark::State& s) { RunAccelerated(s, true); }

BENCHMARK(BM_OffscreenEmptyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffscreenMeshesAndTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AcceleratedEmptyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AcceleratedMeshesAndTexts)->Unit(benchmark::kMillisecond);

}  // namespace
