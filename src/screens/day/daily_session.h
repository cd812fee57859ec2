#pragma once
// The daily challenge on the play screen: armed before the play screen is built, it makes the
// next day that date's day (its rule set, place, ingredients and recipes from the date alone)
// and reports it to the daily record instead of the account: no experience, levels, coins,
// quests or day count move; the first try of a date gives DailyRecord::REWARD_GEMS gems.
#include <optional>

#include "screens/day/session_results.h"
#include "session/daily_challenge.h"

namespace sc {

class DailySession {
public:
    struct Armed {
        DailyDate date;
        // Off for a replay being checked: its try is not counted and gives nothing.
        bool counts = true;
    };
    // The next day built is this date's daily; its replay says so.
    static void Arm(const DailyDate& date, bool counts = true);
    // Taken by the play screen as it is built (the day after it is an ordinary one again).
    static std::optional<Armed> Take();
    static bool IsArmed();
    static void Disarm();

    // The UTC date now (the wall clock's).
    static DailyDate Today();

    // The day's end: the record updated and saved, the first try's gems given; what the result
    // popup shows.
    static SessionResults::DayReport Report(const Armed& daily, const ResultData& result);
    // The result popup, then home.
    static void Show(const SessionResults::DayReport& day);
};

}  // namespace sc
