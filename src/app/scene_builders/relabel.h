#pragma once
// What a change of language does to the screens.
namespace sc {

// Relabels every screen when the settings change the language.
void ConnectScreens();
// After a language change: every marked label takes its new text, and every text the new font.
void RelabelEverything();

}  // namespace sc
