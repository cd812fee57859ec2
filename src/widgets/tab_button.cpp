/*
 * Records a tab's resting sprite and colour once, then switches between them and the selected
 * look. A click only raises the tab's id; the selected look waits for a call to ShowSelected,
 * Select or Deselect. The last two shrink the tab, swap the look at the smallest size and grow it
 * back.
 */
#include "widgets/tab_button.h"

#include "platform/input/input.h"
#include "platform/tween/tween.h"

namespace sc {

void TabButton::Awake() {
    Button::Awake();
    TakeImage();
}

// The strip may set a tab up before the tab itself woke.
void TabButton::TakeImage() {
    // Reading the image again after ShowSelected could store the selected look as the default.
    if (_image) return;
    _image = GetComponent<Image>();
    if (_image) {
        _defaultSprite = _image->sprite;
        _defaultColor = _image->color;
    }
}

void TabButton::OnSelect() {
    if (!Input::GetMouseButton(0)) Button::OnSelect();
}

void TabButton::Initialize(int id) {
    TakeImage();
    buttonId = id;
    // A repeated call changes the id but adds no second listener; the click reads buttonId as it
    // fires, so it raises the new id.
    if (_initialized) return;
    _initialized = true;
    Handle<TabButton> self(this);
    onClick.AddListener([self] {
        if (TabButton* t = self.Get()) t->ButtonPressed.Invoke(t->buttonId);
    });
}

void TabButton::ShowSelected(bool selected) {
    TakeImage();
    isSelected = selected;
    if (!_image) return;
    // With no selected sprite the default stays, and only selectedTint marks the tab.
    _image->sprite = selected && !selectedSprite.IsEmpty() ? selectedSprite : _defaultSprite;
    _image->color = selected ? selectedTint : _defaultColor;
}

void TabButton::Select() {
    isSelected = true;
    Transform* t = transform();
    Tweens::KillTarget(t);
    Handle<TabButton> self(this);
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Scale(t, 0.75f, 0.1f).SetEase(Ease::OutSine))
        .AppendCallback([self] {
            if (TabButton* b = self.Get()) b->ShowSelected(true);
        })
        .Append(Tweens::Scale(t, 1.0f, 0.15f).SetEase(Ease::OutBack, 2.5f))
        .SetTarget(t);
}

void TabButton::Deselect() {
    isSelected = false;
    Transform* t = transform();
    // A Select still under way would otherwise keep scaling the same transform against this
    // shrink.
    Tweens::KillTarget(t);
    Handle<TabButton> self(this);
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Scale(t, 0.85f, 0.1f).SetEase(Ease::OutSine))
        .AppendCallback([self] {
            if (TabButton* b = self.Get()) b->ShowSelected(false);
        })
        .Append(Tweens::Scale(t, 1.0f, 0.1f))
        .SetTarget(t);
}

}  // namespace sc
