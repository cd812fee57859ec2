// A crowd of skeletons as busy as a full play screen: 50 skeletons of 30 bones, each with
// five tracks playing at once (one mixing into a new animation), updated and drawn.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/frame_renderer.h"
#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/skeleton.h"
#include "platform/skeleton/skeleton_draw.h"
#include "platform/skeleton/skeleton_json.h"
#include "platform/skeleton/skeleton_submit.h"
#include "platform/skeleton/world_skeleton.h"

namespace {

// kTracks is also the stride by which CrowdData deals bones out to the animations, so changing it
// changes the animation data as well as the load.
constexpr int kSkeletons = 50, kBones = 30, kTracks = 5;

// Builds the skeleton as JSON in memory and sends it through the real parser, so the benchmark
// needs no asset file.
std::shared_ptr<sc::SkeletonData> CrowdData() {
    using nlohmann::json;
    json root;
    root["skeleton"] = {{"name", "crowd"}, {"separatorSlots", {"slot10", "slot20"}}};
    json bones = json::array(), slots = json::array(), skin = json::object();
    for (int i = 0; i < kBones; ++i) {
        json b = {{"name", "bone" + std::to_string(i)}, {"x", 0.3}, {"rotation", 5 * (i % 7)}};
        // The bones form a binary tree: 1 and 2 hang on 0, and 29 hangs on 14, then 6, 2 and 0. A
        // parent's index is lower than its child's, so it is listed first.
        if (i > 0) b["parent"] = "bone" + std::to_string((i - 1) / 2);
        bones.push_back(b);
        std::string slot = "slot" + std::to_string(i);
        slots.push_back({{"name", slot}, {"bone", "bone" + std::to_string(i)}, {"attachment", "r"}});
        // Plain-colour rectangles: the figure is about the runtime, not the rasteriser.
        skin[slot] = {{"r", {{"path", ""}, {"width", 0.4}, {"height", 0.2}}}};
    }
    root["bones"] = bones;
    root["slots"] = slots;
    root["skins"] = {{"default", skin}};
    json anims = json::object();
    for (int a = 0; a < kTracks + 1; ++a) {
        json tl = json::object();
        // Animation a keys every fifth bone from a. The first five together cover all 30 bones
        // without overlap; anim5 keys 5, 10, 15, 20 and 25, which anim0 keys too.
        for (int i = a; i < kBones; i += kTracks) {
            // The JSON library turns a brace list made up of string-led pairs into an object and
            // other lists into an array, so the nesting here decides between a keyframe and a list
            // of keyframes.
            tl["bone" + std::to_string(i)] = {
                {"rotate", {{{"time", 0}, {"angle", 0}}, {{"time", 0.5}, {"angle", 20 + a}}, {{"time", 1}, {"angle", 0}}}},
                {"translate", {{{"time", 0}, {"x", 0}}, {{"time", 1}, {"x", 0.1}, {"y", 0.05}}}}};
        }
        json slotsTl = {{"slot" + std::to_string(a), {{"color", {{{"time", 0}, {"color", "ffffffff"}},
                                                                  {{"time", 1}, {"color", "ff808080"}}}}}}};
        anims["anim" + std::to_string(a)] = {{"bones", tl}, {"slots", slotsTl}};
    }
    root["animations"] = anims;
    return sc::ParseSkeletonJson(root.dump(), "crowd.json");
}

// skeletons and states are parallel: index s in both is the same crowd member. The draw buffers
// are members so that they are reused from one skeleton and frame to the next.
struct Crowd {
    std::shared_ptr<sc::SkeletonData> data = CrowdData();
    std::vector<std::unique_ptr<sc::Skeleton>> skeletons;
    std::vector<std::unique_ptr<sc::AnimationState>> states;
    // Reads data while the members are being initialised, so data has to stay declared above it.
    std::vector<int> separators = sc::FindSeparatorSlots(*data, data->separatorSlots);
    sc::SkeletonDrawList draw;
    std::vector<sc::DrawVertex> scratch;
    sc::DrawList list;

    Crowd() {
        for (int s = 0; s < kSkeletons; ++s) {
            skeletons.push_back(std::make_unique<sc::Skeleton>(data));
            states.push_back(std::make_unique<sc::AnimationState>(data));
            for (int t = 0; t < kTracks; ++t) {
                auto e = states.back()->SetAnimation(t, "anim" + std::to_string(t), true);
                e->alpha = t == 0 ? 1.0f : 0.6f;
                // Staggers the crowd so the members are not all in the same pose: member 10 starts
                // at 1.3 s, already past the last keys at 1 s.
                e->trackTime = 0.13f * static_cast<float>(s);
            }
        }
        // Poses the crowd once, because the draw benchmark never calls Update itself.
        Update(1.0f / 60);
    }
    // The order matters: advance the tracks, write their pose into the skeleton, then derive world
    // transforms from it. Any other order would leave the world transforms behind the tracks.
    void Update(float dt) {
        for (int s = 0; s < kSkeletons; ++s) {
            states[s]->Update(dt);
            states[s]->Apply(*skeletons[s]);
            skeletons[s]->UpdateWorldTransform();
        }
    }
    void Draw() {
        list.Clear();
        for (int s = 0; s < kSkeletons; ++s) {
            sc::BuildSkeletonDrawList(*skeletons[s], separators, draw);
            sc::SkeletonSubmit how;
            // Rows of ten: member 23 stands at x = 3, y = 2.
            how.toWorld.tx = static_cast<float>(s % 10);
            how.toWorld.ty = static_cast<float>(s / 10);
            how.toPixels = {100, 0, 0, -100, 540, 960};
            // Each skeleton owns ten consecutive keys, so member 3's layer 2 gets 32. Layers must
            // stay below 10 or they would mix with the next skeleton's.
            how.keyOfLayer = [s](int layer) { return sc::SortKey::Of(0, s * 10 + layer); };
            sc::SubmitSkeletonDraw(draw, how, list, scratch);
        }
        list.Finish();
    }
    // Every second, one track of every skeleton cross-fades into another animation.
    void Remix(int frame) {
        // Callers pass ++frame, so the first change comes on the 60th frame. Tracks cycle by 5 and
        // animations by 6, so the pairing shifts: frame 300 puts anim5 on track 0 and frame 360
        // puts anim0 on track 1.
        if (frame % 60) return;
        int t = (frame / 60) % kTracks;
        for (auto& st : states)
            st->SetAnimation(t, "anim" + std::to_string((frame / 60) % (kTracks + 1)), true)->mixDuration = 0.3f;
    }
};

// Timed: one frame of animation for the crowd (tracks advanced, applied, world transforms read),
// with a cross-fade started every 60 frames. No drawing.
void BM_SkeletonCrowdUpdate(benchmark::State& state) {
    Crowd crowd;
    int frame = 0;
    for (auto _ : state) {
        crowd.Remix(++frame);
        crowd.Update(1.0f / 60);
        benchmark::DoNotOptimize(crowd.skeletons[0]->Bones()[kBones - 1].worldX());
    }
    state.counters["skeletons"] = kSkeletons;
}
BENCHMARK(BM_SkeletonCrowdUpdate)->Unit(benchmark::kMicrosecond);

// Timed: the crowd's pose handed to a draw list (attachments placed and cut into batches). The
// pose stays the same: no animation runs.
void BM_SkeletonCrowdDraw(benchmark::State& state) {
    Crowd crowd;
    for (auto _ : state) {
        crowd.Draw();
        benchmark::DoNotOptimize(crowd.list.Indices().size());
    }
}
BENCHMARK(BM_SkeletonCrowdDraw)->Unit(benchmark::kMicrosecond);

// Timed: both of the above, one animation frame and its drawing.
void BM_SkeletonCrowdFrame(benchmark::State& state) {
    Crowd crowd;
    int frame = 0;
    for (auto _ : state) {
        crowd.Remix(++frame);
        crowd.Update(1.0f / 60);
        crowd.Draw();
        benchmark::DoNotOptimize(crowd.list.Indices().size());
    }
}
BENCHMARK(BM_SkeletonCrowdFrame)->Unit(benchmark::kMicrosecond);

// The same crowd as scene objects: one engine frame (the skeleton phase advancing every
// world skeleton) and the frame renderer's walk building the frame's draw list.
void BM_SkeletonCrowdSceneFrame(benchmark::State& state) {
    sc::Engine::ResetForTests();
    sc::Input::SetScreenSize(540, 960);
    sc::GameObject::Create("camera")->AddComponent<sc::Camera>()->orthographicSize = 6;
    auto data = CrowdData();
    for (int s = 0; s < kSkeletons; ++s) {
        sc::GameObject* go = sc::GameObject::Create("skeleton");
        go->transform()->SetLocalPosition({static_cast<float>(s % 10) - 5, static_cast<float>(s / 10) - 3, 0});
        auto* w = go->AddComponent<sc::WorldSkeleton>();
        w->Initialize(data);
        // The same spacing of ten per skeleton as in Crowd::Draw.
        w->SetSortingOrder(s * 10);
        // Unlike Crowd, track 0 is also at 0.6, the start times are not staggered and nothing is
        // remixed, so this figure is not directly comparable with the crowd frame.
        for (int t = 0; t < kTracks; ++t) w->state()->SetAnimation(t, "anim" + std::to_string(t), true)->alpha = 0.6f;
    }
    sc::DrawList list;
    for (auto _ : state) {
        sc::Engine::Frame(1.0f / 60);
        sc::FrameRenderer::BuildDrawList(list, 540, 960);
        benchmark::DoNotOptimize(list.Indices().size());
    }
    sc::Engine::ResetForTests();
    // The target size is static state, so it is cleared here rather than left for whichever
    // benchmark runs next.
    sc::Camera::SetTargetSize(0, 0);
}
BENCHMARK(BM_SkeletonCrowdSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
