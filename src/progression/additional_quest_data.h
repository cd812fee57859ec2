#pragma once
// Per-session counters that quests need and the session result does not carry.
namespace sc {

class AdditionalQuestData {
public:
    int maxHappyClientInARow = 0;
    int happyClientsInARow = 0;

    // Called once per finished client (recipe).
    void OnNewClient(bool isHappy) {
        if (isHappy) {
            ++happyClientsInARow;
            if (happyClientsInARow > maxHappyClientInARow) maxHappyClientInARow = happyClientsInARow;
        } else {
            happyClientsInARow = 0;
        }
    }
};

}  // namespace sc
