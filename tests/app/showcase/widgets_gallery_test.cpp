/*
 * Builds the Widgets scene without a window, lets it run for 420 frames with no input, and checks
 * that its counters and bar have moved. The test undoes its own global settings at the end,
 * because it has no fixture to do so.
 */
#include "app/showcase/widgets_gallery.h"

#include <gtest/gtest.h>

#include "app/scene_builders/scene_registry.h"
#include "localization/localization_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "widgets/collectable_particles.h"
#include "widgets/counter_label.h"
#include "widgets/progress_bar.h"

namespace sc {
namespace {

// The gallery runs headless and keeps itself moving: the counter rolls, coins reach the purse
// and the bar fills.
TEST(WidgetsGallery, RunsByItself) {
    Engine::ResetForTests();
    Input::SetScreenSize(540, 960);
    Camera::SetTargetSize(540, 960);
    RegisterScenes();
    ASSERT_TRUE(SceneManager::IsRegistered("Widgets"));
    ASSERT_TRUE(SceneManager::LoadScene("Widgets"));
    Engine::RunHeadless(60 * 7);
    GameObject* counter = GameObject::Find("Counter");
    GameObject* purse = GameObject::Find("Purse");
    GameObject* bar = GameObject::Find("ProgressBar");
    ASSERT_TRUE(counter && purse && bar);
    // These are lower bounds, because the gallery keeps moving and the exact values depend on when
    // it is stopped.
    EXPECT_GE(counter->GetComponent<CounterLabel>()->value(), 250);
    EXPECT_GE(purse->GetComponent<CounterLabel>()->value(), 120 + 25);
    EXPECT_GT(bar->GetComponent<ProgressBar>()->lastAmount(), 0);
    Engine::ResetForTests();
    Camera::SetTargetSize(0, 0);
    EXPECT_EQ(LocalizationManager::Instance(), nullptr) << "the scene's texts go with it";
    // This value is global and would carry over into later tests in the same process, so it is set
    // to -1 on the way out.
    GlobalSettings::LANGUAGE_ID = -1;
}

}  // namespace
}  // namespace sc
