#pragma once
// The browser page around the game (browser build only): what the game is told when the tab
// is hidden, besides the pause every hidden tab gets.
#include <functional>

namespace sc {

// Called when the page is hidden (another tab, the phone's home screen); the app opens its
// pause popup there.
std::function<void()>& OnPageHidden();

}  // namespace sc
