/*
 * Binds each scene name to the function that builds it, so the scene manager can build a scene
 * when it is asked for by name. The names are plain strings and must match those used to request a
 * scene.
 */
#include "app/scene_registry.h"

#include "app/demo/demo_media.h"
#include "app/screens/screen_builders.h"
#include "app/demo/demo_scene.h"
#include "app/dev_panel_scene.h"
#include "app/rabbit_test_scene.h"
#include "app/playfield_bench.h"
#include "app/skeleton_viewer.h"
#include "app/widgets_gallery.h"
#include "platform/core/scene.h"

namespace sc {

void RegisterScenes() {
    // One line per scene: SceneManager::Register("HomeScreen", BuildHomeScreen);
    SceneManager::Register("Demo", [] {
        // Two builders share this one name, so a lambda runs them in turn: the scene first, then
        // its media.
        BuildDemoScene();
        AddDemoMedia();
    });
    SceneManager::Register("SkeletonDemo", BuildSkeletonDemoScene);
    SceneManager::Register("RabbitTest", BuildRabbitTestScene);
    SceneManager::Register("Startup", BuildStartupScene);
    SceneManager::Register("HomeScreen", BuildHomeScreen);
    SceneManager::Register("GameScreen", BuildGameScreen);
    SceneManager::Register("OutfitScreen", BuildOutfitScreen);
    SceneManager::Register("MapScreen", BuildMapScreen);
    ConnectScreens();
    SceneManager::Register("Widgets", BuildWidgetsGallery);
    SceneManager::Register("DevPanel", BuildDevPanelScene);
    SceneManager::Register("Playfield", BuildPlayfieldBench);
}

}  // namespace sc
