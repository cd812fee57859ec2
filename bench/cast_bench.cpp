// The heaviest cast the play screen shows at once, with the game's own skeleton files: ten
// rabbits carrying plates (seven walking, three serving and reacting), 125 ingredient layers
// stacked on them (every one wobbling on its back track, the top ones landing, some
// switching their look) and two groups of thought clouds. One frame: the engine's skeleton
// phase advances every skeleton, then the frame renderer's walk builds the draw list.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "characters/rabbit_skeleton_names.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/render_backend.h"
#include "platform/render/software_renderer.h"
#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/skeleton_animator.h"
#include "platform/skeleton/world_skeleton.h"
#include "playfield/playfield_skeleton_names.h"

namespace {

namespace sk = sc::skeletons;

// Layers are dealt out in turn, so 125 over ten rabbits make 12 on each stack and a 13th on the
// first five.
constexpr int kRabbits = 10, kIngredients = 125, kCloudGroups = 2;

// There are as many names as rabbits, so n % 10 below equals the stack number and each stack
// repeats one ingredient: stack 3 is all lettuce.
const char* const kIngredientNames[] = {"0_bun",        "0_beef_patty", "0_cheese",  "0_lettuce",
                                        "0_tomato",     "0_bacon",      "0_pickles", "0_fried_egg",
                                        "0_cod_fillet", "0_top_bun"};

// Initialize comes first because callers go straight on to skeleton() and state(). The pointer is
// not the caller's to delete; the cast is cleared by resetting the engine.
sc::WorldSkeleton* Spawn(const std::string& file, float x, float y, int order) {
    sc::GameObject* go = sc::GameObject::Create(file);
    go->transform()->SetLocalPosition({x, y, 0});
    auto* w = go->AddComponent<sc::WorldSkeleton>();
    w->Initialize(sc::SkeletonLibrary::Get(file));
    w->SetSortingOrder(order);
    return w;
}

// Builds the scene in its constructor and resets the engine in its destructor, so it must outlive
// the timed loop. The engine is global: a second cast made beside this one would reset the first
// one's world.
struct Cast {
    int rabbits = 0, ingredients = 0, clouds = 0;

    Cast() {
        sc::Engine::ResetForTests();
        sc::Input::SetScreenSize(540, 960);
        sc::GameObject::Create("camera")->AddComponent<sc::Camera>()->orthographicSize = 9.6f;
        namespace r = sk::rabbit;
        for (int k = 0; k < kRabbits; ++k) {
            float x = -4.5f + static_cast<float>(k);
            // Each rabbit has a band of 300 sorting orders: rabbit 2 sorts at 899 and its layers
            // run from 900 to 936, well below rabbit 3 at 1199.
            auto* w = Spawn(r::kFile, x, -6.0f, k * 300 + 299);
            w->skeleton()->SetSkin(r::BodySkin(k % r::kBodySkinCount));
            // The setup pose is applied between skin and plate; after SetAttachment it would put
            // the plate slot back to its setup picture.
            w->skeleton()->SetSlotsToSetupPose();
            w->skeleton()->SetAttachment(r::kSlotPlate, "plate_" + std::to_string(k % 12 + 1) + "_1");
            auto* st = w->state();
            // Rabbits 0 to 6 walk; 7, 8 and 9 stand and get three more tracks below, ten each
            // against seven.
            bool walking = k < 7;
            st->SetAnimation(r::BODY_TRACK, walking ? r::Body(r::kWalkDefault) : r::BodyIdle(1), true);
            st->SetAnimation(r::ARMS_BACK_TRACK, r::Arms(r::kFrontArmLevels[k % 5]), true);
            st->SetAnimation(r::ARMS_FRONT_TRACK, walking ? r::ArmFront(r::kWalkDefault) : r::kArmFrontIdle,
                             true);
            st->SetAnimation(r::PLATE_TRACK, r::kPlateSwingEasy, true);
            st->SetAnimation(r::MOUTH_TRACK, r::kMouthDefault, false);
            st->SetAnimation(r::EYES_SIZE_TRACK, r::kEyeSize, false)->alpha = 0.5f;
            st->SetAnimation(r::SNAIL_VISIBILITY_TRACK, r::kSnailDisabled, false);
            if (!walking) {
                st->SetAnimation(r::EYES_TRACK, r::Eye("shocked"), false);
                st->SetAnimation(r::EARS_TRACK, r::Ears("excited"), false);
                st->SetAnimation(r::PUSH_BODY_TRACK, r::PushBody("forward", 1), false)->alpha = 0.8f;
            }
            ++rabbits;
        }
        namespace i = sk::ingredient;
        for (int n = 0; n < kIngredients; ++n) {
            int stack = n % kRabbits, layer = n / kRabbits;
            float x = -4.5f + static_cast<float>(stack) - 0.3f, y = -4.6f + 0.3f * static_cast<float>(layer);
            auto* w = Spawn(i::kFile, x, y, stack * 300 + 300 + layer * 3);
            w->skeleton()->SetSkin(kIngredientNames[n % 10]);
            w->skeleton()->SetSlotsToSetupPose();
            auto* st = w->state();
            // Each layer starts its idle 0.05 further on than the one beneath, so a stack does not
            // move as one piece: layer 12 starts at 0.6.
            auto idle = st->SetAnimation(i::BACK_TRACK, i::kAnimIdleFall, true);
            idle->alpha = 0.3f;
            idle->trackTime = 0.05f * static_cast<float>(layer);
            // Layers 10 to 12 (25 ingredients) loop their landing so that it goes on through a run
            // of any length; the others play the init animation once.
            st->SetAnimation(i::MAIN_TRACK, layer >= 10 ? i::kAnimTouchdown : i::kAnimInit, layer >= 10);
            // Picks 14 ingredients, n = 0, 9 and so on to 117; even and odd n ask for different
            // show animations.
            if (n % 9 == 0) {
                w->skeleton()->SetAttachment(i::kSlotSecondAppearence, i::kAttachmentHiddenIngredient);
                st->SetAnimation(i::APPEARENCE_TRACK, i::ShowAnimation(true, n % 2 == 0), false);
            }
            ++ingredients;
        }
        for (int g = 0; g < kCloudGroups; ++g) {
            for (int c = 0; c < 3; ++c) {
                // Group g sorts just under rabbit g: 298, 297, 296 for the first group and 598,
                // 597, 596 for the second.
                auto* w = Spawn(sk::cloud::kFiles[c], -2.0f + 4.0f * static_cast<float>(g), 3.0f - 1.2f * c,
                                (g + 1) * 300 - 2 - c);
                if (c == 0) w->skeleton()->SetSkin(sk::cloud::BigSkinForCount(g + 2));
                w->state()->SetAnimation(0, sk::cloud::kAnimIdle, true);
                ++clouds;
            }
        }
    }
    ~Cast() {
        sc::Engine::ResetForTests();
        // The target size is static, so it is put back to 0 x 0 for whatever benchmark runs next.
        sc::Camera::SetTargetSize(0, 0);
    }
};

// Timed: one engine frame of the cast and the frame renderer's walk building its draw list
// (no rasterising). Outside the timing: the first 30 frames, which rasterise every picture once.
void BM_HeaviestCastFrame(benchmark::State& state) {
    Cast cast;
    sc::DrawList list;
    // The first frames rasterise every picture once; play measures what follows.
    for (int f = 0; f < 30; ++f) {
        sc::Engine::Frame(1.0f / 60);
        sc::FrameRenderer::BuildDrawList(list, 540, 960);
    }
    // Done before the timed loop, so writing the picture never counts towards the result.
    if (const char* png = std::getenv("STACKCHEF_CAST_PNG")) {
        // For looking at the cast: the frame as the game would show it.
        sc::SoftwareRenderer renderer(540, 960);
        renderer.BeginFrame({0.8f, 0.9f, 1, 1});
        renderer.Draw(list);
        sc::WritePng(png, 540, 960, renderer.Pixels());
    }
    for (auto _ : state) {
        sc::Engine::Frame(1.0f / 60);
        sc::FrameRenderer::BuildDrawList(list, 540, 960);
        benchmark::DoNotOptimize(list.Indices().size());
    }
    // 10 + 125 + 6 = 141 skeletons.
    state.counters["skeletons"] = cast.rabbits + cast.ingredients + cast.clouds;
    // Three indices make a triangle; the count is that of the last frame built.
    state.counters["triangles"] = static_cast<double>(list.Indices().size() / 3);
}
BENCHMARK(BM_HeaviestCastFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
