#pragma once
// One tab of a tab strip: raises its id when clicked and swaps between its own sprite and the
// selected sprite with a small squash.
#include "platform/core/event.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace sc {

class TabButton : public Button {
public:
    Event<int> ButtonPressed;
    int buttonId = 0;
    bool isSelected = false;
    Sprite selectedSprite;
    // The selected tab's own colour over its sprite, kept whatever has the focus (white: none).
    Color selectedTint = Color::white();

    // Keyboard and controller focus tints the tab warm; a tap selects too but shows nothing.
    TabButton() { selectedColor = Color{1.0f, 0.8f, 0.4f, 1}; }
    void OnSelect() override;

    void Initialize(int id);
    // Shows the selected or the default sprite at once.
    void ShowSelected(bool selected);
    void Select();
    void Deselect();

    Image* image() const { return _image; }

protected:
    void Awake() override;

private:
    void TakeImage();
    Image* _image = nullptr;
    Sprite _defaultSprite;
    Color _defaultColor = Color::white();
    bool _initialized = false;
};

}  // namespace sc
