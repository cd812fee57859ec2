#pragma once
// What a key-navigation event carries: the direction the focus moves in.
namespace sc {

enum class MoveDirection { Left, Up, Right, Down, None };

struct AxisEventData {
    MoveDirection moveDir = MoveDirection::None;
    bool used = false;
    void Use() { used = true; }
};

}  // namespace sc
