/*
 * Ties scene names to the functions that build them, so a scene can be asked for by name.
 * Registering stores the builder under its name; the screens' language hook is connected in the
 * same pass.
 */
#include "app/scene_builders/scene_registry.h"

#include "app/scene_builders/relabel.h"
#include "app/scene_builders/screen_builders.h"
#include "app/showcase/demo_media.h"
#include "app/showcase/demo_scene.h"
#include "app/showcase/dev_panel_scene.h"
#include "app/showcase/playfield_bench.h"
#include "app/showcase/rabbit_test_scene.h"
#include "app/showcase/skeleton_viewer.h"
#include "app/showcase/widgets_gallery.h"
#include "platform/core/scene.h"

namespace sc {

void RegisterScenes() {
    // One line per scene: SceneManager::Register("HomeScreen", BuildHomeScreen);
    SceneManager::Register("Demo", [] {
        // Two steps make this scene, so they are wrapped in one callable; the media go in once the
        // scene has been built.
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
    // Not a registration: it hooks the screens to changes of language, and runs again with each
    // call of this function.
    ConnectScreens();
    SceneManager::Register("Widgets", BuildWidgetsGallery);
    SceneManager::Register("DevPanel", BuildDevPanelScene);
    SceneManager::Register("Playfield", BuildPlayfieldBench);
}

}  // namespace sc
