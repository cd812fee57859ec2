#pragma once
// Brings up the long-lived managers the way the start-up scene does: settings, texts, then the
// game data (account, ingredients, locations, quests, achievements, plates, locks).
namespace sc {

class Account;

// Creates the account (once), wires the catalogue to the account and the quest generator, loads
// settings, the language of the settings and the game data, and starts the game services.
void StartManagers();
// The managers of StartManagers (made on first use).
Account& TheAccount();
// Lets the managers go (account first, then texts, then the catalogue), so that the next
// StartManagers begins from a fresh process's state; nothing is saved here.
void StopManagers();

}  // namespace sc
