#include "app/showcase/dev_panel_scene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/bootstrap/game_bootstrap.h"
#include "persistence/ingredient_name_table.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"
#include "progression/account.h"
#include "screens/dev_panel/dev_panel.h"
#include "screens/dev_panel/dev_panel_builder.h"
#include "session/game_settings.h"
#include "session/recipe_generator.h"

namespace sc {

namespace {

// The pattern of one recipe of a usual day for the player as they stand.
std::string PreviewRecipePattern() {
    Account* a = Account::Instance();
    if (!a) return "";
    LogCapture quiet;  // the generator logs every pattern
    GameSettings settings;
    settings.Initialize(GameSettings::Type::Usual, GameSettings::BonusType::None, a->Level(),
                        a->LevelProgress(), std::min(a->GlobalLevel(), 7), a->GlobalLevelProgress(),
                        a->LocationId(), a->FeatureSchemeIndex);
    std::vector<int> ids;
    for (int i = 0, n = IngredientNameTable::UnlockedCountAtLevel(a->Level()); i < n; ++i)
        ids.push_back(IngredientNameTable::IdOf(a->LocationId(), i));
    RecipeGenerator generator;
    generator.SetLocationId(a->LocationId());
    generator.SetUnlockedIngredients(ids);
    generator.GenerateNewRecipe(settings);
    return generator.DEBUG_LastRecipeDebugInfo;
}

// Opens the panel once the scene runs, and takes its preview text away with the scene.
class DevPanelPreview : public Behaviour {
public:
    DevPanel* devPanel = nullptr;

protected:
    void Start() override {
        const std::string pattern = PreviewRecipePattern();
        DevPanel::SetInfoTextProvider([pattern] { return pattern; });
        if (devPanel && !devPanel->isVisible()) devPanel->SwitchVisibility();
    }
    void OnDestroy() override { DevPanel::SetInfoTextProvider(nullptr); }
};

}  // namespace

void BuildDevPanelScene() {
    // Without the game's start-up (a screenshot, say) the scene starts the managers itself.
    if (!Account::Instance()) StartManagers();

    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->transform()->SetLocalPosition({0, 0, -10});
    camGo->AddComponent<Camera>()->backgroundColor = Color{0.55f, 0.78f, 0.86f, 1};
    EventSystem::Create();

    // The game's own panel when the start-up made one, else one that lives with this scene.
    DevPanel* panel = DevPanel::Instance();
    if (!panel) panel = AddDevPanel(GameObject::Create("DevPanelHost"));
    GameObject::Create("DevPanelPreview")->AddComponent<DevPanelPreview>()->devPanel = panel;
}

}  // namespace sc
