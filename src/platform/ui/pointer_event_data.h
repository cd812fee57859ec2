#pragma once
// What a pointer event carries to its handlers: where the pointer is and was, what it pressed,
// drags and is over, and whether a handler passes the event on to an ancestor.
#include "platform/core/game_object.h"

namespace sc {

class Camera;

struct PointerEventData {
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 delta;          // since the previous event
    Vector2 pressPosition;  // where the press started
    Vector2 scrollDelta;    // wheel steps of a scroll event, y positive away from the player
    int button = 0;
    int clickCount = 0;
    float clickTime = 0;
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    GameObject* pointerEnter = nullptr;     // topmost object under the pointer
    GameObject* pointerPress = nullptr;     // object that took the press
    GameObject* rawPointerPress = nullptr;  // object hit at the press
    GameObject* pointerDrag = nullptr;      // object receiving drag events
    GameObject* pointerCurrentRaycast = nullptr;
    Camera* pressEventCamera = nullptr;
    bool used = false;

    void Use() { used = true; }
    // Asked by a handler: also deliver this event to the next ancestor that handles it.
    void PassToParent() { _passToParent = true; }

private:
    friend class ExecuteEvents;
    bool _passToParent = false;
};

}  // namespace sc
