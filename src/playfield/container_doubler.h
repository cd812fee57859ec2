#pragma once
// A paper backing that doubles an interface container: a rectangle made beside the container
// with its size (grown by extraSize), an optional tiled paper picture and ruled paper lines,
// that keeps following the container as it moves.
#include "platform/render/sprite.h"
#include "platform/ui/rect_transform.h"

namespace sc {

class ContainerDoubler : public Behaviour {
public:
    enum class Pivot { Left = 0, Center = 1, Right = 2 };
    enum class SiblingPosition { First = 0, Last = 1 };

    RectTransform* origin = nullptr;  // its first child when not set
    RectTransform* doubler = nullptr;
    Pivot pivot = Pivot::Center;
    Vector2 extraSize{0, 1500};
    SiblingPosition siblingPosition = SiblingPosition::First;
    Sprite paperSprite;
    bool spawnPaperLines = false;
    Sprite paperLineSprite;
    bool modifyVerticalScroller = false;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    Vector3 _positionOffset;
};

}  // namespace sc
