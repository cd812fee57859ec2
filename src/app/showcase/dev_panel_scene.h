#pragma once
// The "DevPanel" scene: the developer panel shown over a plain background, for screenshots and
// for trying its buttons without a day. Its recipe text is a preview: the pattern of a recipe
// the player's next day could serve.
namespace sc {

void BuildDevPanelScene();

}  // namespace sc
