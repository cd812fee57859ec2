#pragma once
// The row of ingredient buttons under the play field: one button per ingredient of the
// location in two rows, laid out by the day's bonus type (the usual panel, shuffled buttons,
// two or one big buttons, buttons that scroll sideways without end). It staggers the buttons'
// enable and disable animations, shows the verdict's mark on the pressed button, and lets the
// number row (1-0) and a game controller press the buttons in reading order.
#include <optional>
#include <vector>

#include "persistence/ingredient_data.h"
#include "platform/core/game_object.h"
#include "platform/input/input_event.h"
#include "playfield/ingredient_button.h"
#include "session/endless_queue.h"
#include "session/game_settings.h"

namespace sc {

class IngredientPanel : public Behaviour {
public:
    static constexpr int REMOVE_INGREDIENT_ID = -9999;
    static constexpr int kKeyCount = 10;
    // Controller buttons for the 1st ... 10th button in reading order (README: keys and pads).
    static constexpr PadButton kPadOrder[kKeyCount] = {PadButton::X,
                                                       PadButton::Y,
                                                       PadButton::LeftShoulder,
                                                       PadButton::RightShoulder,
                                                       PadButton::LeftTrigger,
                                                       PadButton::RightTrigger,
                                                       PadButton::A,
                                                       PadButton::B,
                                                       PadButton::DPadLeft,
                                                       PadButton::DPadRight};
    static constexpr float enableDelay[10] = {0.4f, 0.9f, 0.1f, 0.6f, 0.0f, 0.5f, 0.1f, 0.6f, 0.4f, 0.9f};
    static constexpr float disableDelay[10] = {0.9f, 0.4f, 0.6f, 0.1f, 0.5f, 0.0f, 0.6f, 0.1f, 0.9f, 0.4f};
    static constexpr float enableDelayMultiplier = 0.2f;

    // Set by the scene.
    Prefab ingredientButtonPrefab;
    Transform* buttonsRoot = nullptr;
    GameObject* frontPanel = nullptr;
    IngredientButton* removeButton = nullptr;

    IngredientData removeButtonData;
    std::vector<IngredientButton*> ingredientButtons;
    std::vector<const IngredientData*> data;
    const GameSettings* gameSettings = nullptr;
    GameSettings::BonusType bonusType = GameSettings::BonusType::None;
    int unlockedCount = 0;
    int visibleButtonsCount = 0;
    float buttonSize = 190;
    float movingButtonsSpeed = 200;
    // Reading order for keys and pads covers the buttons within this distance of the middle.
    float keyboardReachHalfWidth = 540;
    std::optional<EndlessQueue<bool>> twoButtonsOrderQueue;
    const IngredientData* previousCorrectData = nullptr;
    const IngredientData* previousWrongData = nullptr;
    bool previousOrder = false;
    std::optional<EndlessQueue<const IngredientData*>> movingButtonsIngredientDataQueue;

    // The location's records in catalogue order (the data catalogue's list).
    void InitButtons(const std::vector<IngredientData*>& data, const GameSettings& gameSettings);
    void SetAllButtonsInteractable(bool on);
    void ShuffleButtons(float delay);
    void UpdateTwoButtons(int nextIngredientId, bool setTheFirstOne);
    void UpdateOneButton(int nextIngredientId, bool setTheFirstOne);
    // The verdict's mark on the button pressed last.
    void ShowSuccessIcon(bool isSuccess);

    Vector3 GetButtonPosition(int index) const;
    // The buttons a player can reach now, in reading order (top row first, left to right).
    std::vector<IngredientButton*> ButtonsInReadingOrder() const;
    IngredientButton* LastPressedButton() const { return _lastPressed.Get(); }
    // Shows each reachable button's key (or controller button) while the keys or a
    // controller were used last; hidden after a touch or a click.
    void UpdateKeyLabels(const std::vector<IngredientButton*>& order);
    // One step of the endless belt (the frame calls it with the frame time).
    void MoveButtons(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShuffleNow();
    Handle<IngredientButton> _lastPressed;
};

}  // namespace sc
