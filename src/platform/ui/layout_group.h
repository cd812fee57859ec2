#pragma once
// Horizontal and vertical layout groups: children placed one after another from the top-left
// (after padding) with spacing, optionally sized by the group (child control) from their
// preferred sizes (a LayoutElement, a text's preferred size, or their current size).
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace sc {

class LayoutElement : public Behaviour {
public:
    float preferredWidth = -1, preferredHeight = -1;  // -1: not set
    float flexibleWidth = 0, flexibleHeight = 0;
    bool ignoreLayout = false;
};

class LayoutGroup : public Behaviour {
public:
    float spacing = 0;
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = false, childForceExpandHeight = false;
    // Cross-axis placement: 0 start (left/top), 0.5 middle, 1 end.
    float childAlignment = 0;
    bool reverseArrangement = false;

    // Lays the children out now.
    void SetLayout();
    // Runs every enabled group, inner groups first.
    static void UpdateAll();

    // Preferred size of an element as a layout sees it.
    static Vector2 PreferredSize(RectTransform* rt);

protected:
    virtual bool vertical() const = 0;
    void OnEnable() override;
    void OnDisable() override;
};

class HorizontalLayoutGroup : public LayoutGroup {
protected:
    bool vertical() const override { return false; }
};

class VerticalLayoutGroup : public LayoutGroup {
protected:
    bool vertical() const override { return true; }
};

}  // namespace sc
