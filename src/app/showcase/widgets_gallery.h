#pragma once
// The "Widgets" scene: every piece of the interface kit on one page, moving by itself and
// answering the pointer, the keys and a controller.
namespace sc {

void BuildWidgetsGallery();

}  // namespace sc
