#pragma once
// Brings up the long-lived managers the way the start-up scene does: settings, texts, then the
// game data (account, ingredients, locations, quests, achievements, plates, locks).
#include "screens/shell/startup_steps.h"

namespace sc {

class Account;

// Creates the account, the texts and the catalogue (once) and wires them to each other, without
// loading anything: the start-up routine loads them.
void CreateManagers();
// Creates the account (once), wires the catalogue to the account and the quest generator, and
// runs the start-up steps (screens/shell/startup_steps.h) at once, without the sound managers.
void StartManagers();
// The app's part of the start-up steps: the language given on the command line.
StartupHooks GameStartupHooks();
// --lang: the language the run starts in, whatever the settings file says (-1: none).
void SetLanguageOverride(int languageId);
// Puts the override into the loaded settings; StartManagers and the start-up call it.
void ApplyLanguageOverride();
// The managers of StartManagers (made on first use).
Account& TheAccount();
// Lets the managers go (account first, then texts, then the catalogue), so that the next
// StartManagers begins from a fresh process's state; nothing is saved here.
void StopManagers();

}  // namespace sc
