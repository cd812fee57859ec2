// The difficulty curve as data: feature schemes and requirement counts by global level, recipe
// sizes and recipe patterns by level and kind of day.
#include <algorithm>

#include "session/game_settings.h"

namespace sc {

namespace {

using Schemes = std::vector<std::shared_ptr<FeatureScheme>>;

// The tables stop at global level 7; the last global level plays with level 7's rules.
int TableGlobalLevel(int globalLevel) { return globalLevel == 8 ? 7 : globalLevel; }

// Flags in feature order (MULTIPLY, REMOVE, SKINNED, REPLACE, HIDDEN, ADD); a global level only
// writes the features known there.
const std::vector<std::vector<const char*>>& SchemeTable() {
    // The row is the global level and the position in the row is the scheme index, so order and
    // repeats decide what is played on which day. At global level 2 the first entry "01" turns on
    // REMOVE alone, and "00" is a day with no feature. Built once, on the first call.
    static const std::vector<std::vector<const char*>> table{
        {""},
        {"1", "1", "0"},
        {"01", "11", "00", "01", "11", "10", "00"},
        {"001", "101", "011", "111", "000", "000", "110", "001", "000", "110", "001", "000"},
        {"0001", "1001", "0101", "0011", "0000", "0000", "0010", "1101", "1011", "0111",
         "1111", "0000", "0010", "1101", "1111", "0000", "0010", "0000", "0010"},
        {"00001", "10001", "01001", "00000", "00100", "00101", "00011", "00000", "00001",
         "00101", "00101", "11011", "00000", "00100", "11110", "00000", "00001", "00101",
         "00101", "11011", "00000", "00100", "11110", "00000", "00001", "00101", "11110",
         "11110", "00000", "00100", "00000", "00001", "00101"},
        {"000001", "100001", "000000", "000010", "010001", "000000", "001010", "000010",
         "001001", "000101", "000000", "000010", "000011", "000000", "001010", "000010",
         "001011", "110101", "000000", "000010", "110100", "000000", "001010", "000010",
         "001011", "110101", "000000", "000010", "110100", "000000", "001010", "000010",
         "111111", "000010", "000000", "110100", "000010", "000000", "001010", "000010"},
    };
    return table;
}

// One level's recipe sizes. Where present, the middle range lies inside the base range and the
// core inside the middle, so sizes near the centre are queued more often. The short lists add
// small recipes outside that curve.
struct SizeRow {
    int baseMin, baseMax;
    int middleMin, middleMax;  // middleMin > middleMax: none
    int coreMin, coreMax;
    std::vector<int> shortSizes;
    std::vector<int> veryShortSizes;
    // Read only for HugeBurger days.
    int hugeMin, hugeMax;
    // The one size a boss day uses; in each row it equals hugeMax.
    int boss;
};

// Rows 0 to 10 match the level directly. The last two are identical, so level 10 plays with level
// 9's sizes.
const std::vector<SizeRow>& SizeTable() {
    static const std::vector<SizeRow> table{
        {3, 5, 1, 0, 1, 0, {}, {}, 10, 12, 12},
        {4, 8, 5, 7, 6, 6, {}, {3, 4}, 16, 20, 20},
        {6, 12, 7, 11, 9, 10, {}, {3, 4, 5}, 26, 30, 30},
        {9, 17, 12, 16, 14, 15, {6, 8}, {3, 4, 5}, 34, 40, 40},
        {12, 20, 15, 19, 17, 17, {7, 10}, {3, 4, 5}, 42, 50, 50},
        {15, 22, 18, 21, 20, 20, {7, 10}, {3, 4, 5}, 50, 60, 60},
        {17, 25, 20, 24, 22, 23, {10, 15}, {3, 4, 5, 7}, 60, 70, 70},
        {20, 30, 24, 29, 26, 28, {10, 15}, {3, 4, 5, 7}, 70, 80, 80},
        {22, 35, 27, 34, 31, 33, {10, 15, 20}, {3, 4, 5, 7}, 80, 90, 90},
        {25, 40, 30, 39, 35, 37, {10, 15, 20}, {3, 4, 5, 7}, 100, 125, 125},
        {25, 40, 30, 39, 35, 37, {10, 15, 20}, {3, 4, 5, 7}, 100, 125, 125},
    };
    return table;
}

// Each call creates a new pattern, so entries built by separate calls share no state.
RecipePatternPtr Pattern(const std::string& p, int repeat = -1, bool shiftChars = false) {
    auto pattern = std::make_shared<RecipePattern>(10);
    pattern->Add(p, repeat, shiftChars);
    return pattern;
}

// Runs of one ingredient each, -1 for a run that fills the largest recipe.
RecipePatternPtr Runs(const std::vector<int>& runs) {
    auto pattern = std::make_shared<RecipePattern>(10);
    // Each run is a separate Add, so {6, 8} becomes a run of 6 followed by another of 8 rather
    // than one run of 14.
    for (int r : runs) pattern->Add("a", r, false);
    return pattern;
}

// Same value as the default repeat of Pattern.
constexpr int INF = -1;

// Shuffles the caller's queue in place and returns a copy of it. Call it last, after all entries
// are in, or later ones stay at the end in a fixed order.
EndlessQueue<RecipePatternPtr> Finish(EndlessQueue<RecipePatternPtr>& queue) {
    queue.ShuffleInline();
    return queue;
}

// A pattern and how many times it goes into a queue, which sets how often it comes up.
struct Multiplicity {
    RecipePatternPtr pattern;
    int count;
};

EndlessQueue<RecipePatternPtr> QueueOf(const std::vector<Multiplicity>& items) {
    EndlessQueue<RecipePatternPtr> queue(true);
    // The same shared pattern is queued for all its repeats, so changing it through one entry
    // would show in the others.
    for (const auto& m : items) queue.EnqueueInline(m.count, m.pattern);
    return queue;
}

// Adds composed patterns to a queue: pieces come from the lists and the separators between them
// from the delimiters. The results are appended, so the caller still has to shuffle them among the
// fixed patterns.
void AddVariants(EndlessQueue<RecipePatternPtr>& queue, int quantity, int minSize, int maxSize,
                 const std::vector<Multiplicity>& delimiters,
                 const std::vector<std::vector<RecipePatternPtr>>& lists) {
    // A local queue shuffled anew on each call, so separator order is not carried from one build
    // to the next.
    auto delimiterQueue = QueueOf(delimiters);
    delimiterQueue.ShuffleInline();
    for (auto& v : RecipePattern::GetRandomVariants(quantity, minSize, maxSize, delimiterQueue, lists))
        queue.Enqueue(v);
}

RecipePatternPtr Wildcards(int k) { return Pattern("_", k, false); }

}  // namespace

// Creates new scheme objects on each call, so the caller may reorder the list without affecting
// the table.
std::vector<std::shared_ptr<FeatureScheme>> GameSettings::GetFeatureSchemeList(int globalLevel) {
    const int g = TableGlobalLevel(globalLevel);
    const auto& table = SchemeTable();
    Schemes list;
    // Global levels 6 and 7 share one list.
    const int row = g == 7 ? 6 : g;
    // Global level 8 becomes 7 and then row 6, but 9 stays 9 and falls outside the table. The
    // empty list is handled later as a scheme with every feature off.
    if (row < 0 || row >= static_cast<int>(table.size())) return list;
    for (const char* s : table[static_cast<size_t>(row)])
        list.push_back(std::make_shared<sc::FeatureScheme>(sc::FeatureScheme::FromText(s)));
    return list;
}

EndlessQueue<int> GameSettings::GetRequirementCountQueue(Type sessionType, BonusType, float, int globalLevel,
                                                         float) {
    // Repeats act as weights. At global level 4 the eight entries hold two zeros, four ones and
    // two twos, so half the recipes in a cycle get one requirement.
    static const std::vector<std::vector<int>> values{
        {0},
        {0, 1, 1},
        {0, 0, 1, 1, 1},
        {0, 0, 1, 1, 1, 1},
        {0, 0, 1, 1, 1, 1, 2, 2},
        {0, 0, 1, 1, 1, 1, 2, 2, 2, 2},
        {0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3},
        {0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3},
    };
    // Needs as many entries as the table above, because the range check below uses only that
    // table's size.
    static const std::vector<int> bossCounts{0, 1, 1, 2, 2, 3, 3, 3};
    const int g = TableGlobalLevel(globalLevel);
    const bool known = g >= 0 && g < static_cast<int>(values.size());
    if (sessionType == Type::Boss) {
        EndlessQueue<int> queue(true);
        // A single entry, so each recipe of the boss day gets the same count: 2 at global level 4.
        queue.Enqueue(known ? bossCounts[static_cast<size_t>(g)] : 0);
        return queue;
    }
    // Unknown global levels get one requirement on usual and bonus days, while a boss day above
    // gets none.
    return EndlessQueue<int>(known ? values[static_cast<size_t>(g)] : std::vector<int>{1}, 1, true, true);
}

// For a level outside the table the usual queue stays empty, and NextRecipeSize then returns 0.
EndlessQueue<int> GameSettings::GetRecipeSizeQueue(Type sessionType, BonusType bonusType, int level) {
    const auto& table = SizeTable();
    const bool known = level >= 0 && level < static_cast<int>(table.size());
    EndlessQueue<int> usual(true);
    int bossSize = 0, hugeMin = 0, hugeMax = 0;
    if (known) {
        const SizeRow& r = table[static_cast<size_t>(level)];
        // Weights add up across the nested ranges. At level 9, size 26 lies only in the base range
        // and goes in once, 31 is also in the middle range and goes in three times, and 36 is in
        // the core as well and goes in six times.
        usual = EndlessQueue<int>(Utility::CreateIntList(r.baseMin, r.baseMax), 1, true, true);
        usual.EnqueueRangeInline(2, Utility::CreateIntList(r.middleMin, r.middleMax))
            .EnqueueRangeInline(3, Utility::CreateIntList(r.coreMin, r.coreMax))
            .EnqueueRangeInline(2, r.shortSizes)
            .EnqueueRangeInline(2, r.veryShortSizes)
            .ShuffleInline();
        bossSize = r.boss;
        hugeMin = r.hugeMin;
        hugeMax = r.hugeMax;
    }
    if (sessionType == Type::Boss) {
        EndlessQueue<int> queue(true);
        // One entry that repeats, so all recipes of a boss day have the same size.
        queue.Enqueue(bossSize);
        return queue;
    }
    // Other bonus types fall through to the usual sizes. GetRecipePatternsQueue splits the types
    // the same way, and the two must agree or huge recipes would get usual patterns.
    if (sessionType == Type::Bonus && bonusType == BonusType::HugeBurger)
        return EndlessQueue<int>(Utility::CreateIntList(hugeMin, hugeMax), 1, true, true);
    return usual;
}

EndlessQueue<RecipePatternPtr> GameSettings::GetRecipePatternsQueue(Type sessionType, BonusType bonusType,
                                                                    int level) {
    switch (sessionType) {
        case Type::Boss: return GetBossRecipePatternsQueue(level);
        case Type::Bonus:
            if (bonusType == BonusType::HugeBurger) return GetBonusRecipePatternsQueue(level);
            return GetUsualRecipePatternsQueue(level);
        case Type::Usual: return GetUsualRecipePatternsQueue(level);
    }
    // Reached only for a value outside the enum; RecipePattern then returns null.
    return EndlessQueue<RecipePatternPtr>(true);
}

// Higher levels keep the simpler patterns and add longer ones, so difficulty rises by dilution
// rather than replacement. Levels outside 0 to 10 leave the queue empty.
EndlessQueue<RecipePatternPtr> GameSettings::GetUsualRecipePatternsQueue(int level) {
    EndlessQueue<RecipePatternPtr> queue(true);
    auto plain = [&](std::initializer_list<const char*> patterns) {
        for (const char* p : patterns) queue.Enqueue(Pattern(p));
    };
    // Like plain, but with character shifting on. It is used for patterns that repeat a letter,
    // such as "abb".
    auto shifted = [&](std::initializer_list<const char*> patterns) {
        for (const char* p : patterns) queue.Enqueue(Pattern(p, -1, true));
    };
    if (level == 0) {
        plain({"_", "a_", "ab", "abb"});
    } else if (level == 1 || level == 2) {
        plain({"_", "a_", "ab", "a__", "ab_", "abc"});
        shifted({"abb"});
    } else if (level == 3 || level == 4) {
        plain({"_", "a_", "ab", "a__", "ab_", "abc", "a___", "ab__", "abc_", "abcd"});
        shifted({"abb", "aabb"});
    } else if (level >= 5 && level <= 10) {
        struct VariantRow {
            int quantity;
            std::vector<std::pair<int, int>> delimiters;  // wildcards in the run, multiplicity
        };
        // One row for each level from 5 to 9. Both the number of variants and the wildcard runs
        // between their pieces grow with the level.
        static const std::vector<VariantRow> rows{
            {5, {{1, 2}, {2, 5}, {3, 3}}},
            {7, {{2, 2}, {3, 5}, {4, 3}}},
            {10, {{3, 3}, {4, 4}, {5, 3}}},
            {12, {{4, 3}, {5, 3}, {6, 3}, {7, 3}}},
            {15, {{7, 3}, {8, 3}, {9, 3}}},
        };
        // Level 7 takes row 2: ten variants, separated by runs of 3, 4 or 5 wildcards queued 3, 4
        // and 3 times. Level 10 is capped to 9 and shares the last row.
        const VariantRow& row = rows[static_cast<size_t>(std::min(level, 9) - 5)];
        std::vector<Multiplicity> delimiters;
        for (auto [k, m] : row.delimiters) delimiters.push_back({Wildcards(k), m});
        // Three families of pieces: a letter followed by wildcards, one letter doubled or tripled,
        // and short groups of different letters.
        const std::vector<std::vector<RecipePatternPtr>> lists{
            {Pattern("a_", 2), Pattern("a_", 3), Pattern("a__", 2), Pattern("a__", 3)},
            {Pattern("aa", 1, true), Pattern("aa", 2, true), Pattern("aa", 3, true), Pattern("aaa", 1, true),
             Pattern("aaa", 2, true)},
            {Pattern("ab", 2), Pattern("ab", 3), Pattern("abc", 2), Pattern("abc", 3), Pattern("abb", 2),
             Pattern("abb", 3)},
        };
        // The variants go in first and the fixed patterns after them; the shuffle in Finish mixes
        // the two.
        AddVariants(queue, row.quantity, 2, 3, delimiters, lists);
        plain({"_", "a_", "ab", "a__", "ab_", "abc", "a___", "ab__", "abc_", "abcd", "a____", "ab___", "abc__",
               "abcd_", "abcde"});
        shifted({"abb", "aabb", "aabbcc", "aa__", "aa___"});
    }
    return Finish(queue);
}

// Patterns for HugeBurger days, built from long runs of one ingredient instead of letter groups.
// Each level has some fixed splits, and from level 4 on also composed variants.
EndlessQueue<RecipePatternPtr> GameSettings::GetBonusRecipePatternsQueue(int level) {
    std::vector<Multiplicity> fixed;
    // Turns each inner list into its own pattern, giving the pieces that variants are composed
    // from.
    auto runs = [](std::initializer_list<std::vector<int>> lists) {
        std::vector<RecipePatternPtr> out;
        for (const auto& l : lists) out.push_back(Runs(l));
        return out;
    };
    // Adds one fixed pattern made of the given runs; times is its weight in the queue.
    auto one = [&](std::initializer_list<int> r, int times = 1) { fixed.push_back({Runs(r), times}); };
    // A quantity of 0 means the level has no variants, as for levels 0 to 3.
    struct Variants {
        int quantity = 0, minSize = 0, maxSize = 0;
        std::vector<Multiplicity> delimiters;
        std::vector<std::vector<RecipePatternPtr>> lists;
    } variants;

    switch (level) {
        case 0: one({INF}); break;
        case 1:
        // Within a level, the fixed splits of two or more runs add up to one total: 14 here, as 6
        // + 8, 7 + 7 and 5 + 9. A new split should keep its level's total.
        one({INF}, 2); one({6, 8}); one({7, 7}); one({5, 9});
            break;
        case 2:
        // The total is 21 here, as in 8 + 13 or 6 + 7 + 8. The lone run of 7 is a third of it.
        one({INF}, 2); one({8, 13}); one({9, 12}, 2); one({10, 11}); one({7}); one({6, 7, 8}, 2);
            one({5, 6, 10}, 2);
            break;
        case 3:
        one({INF}); one({13, 16}); one({14, 15}); one({8, 9, 12}, 2); one({9, 9, 11}); one({9, 10, 10});
            one({3}, 3); one({2});
            break;
        case 4:
        one({INF}); one({16, 18}); one({15, 19}); one({9, 10, 15}); one({10, 11, 13}); one({11, 11, 12});
            // Five variants of size 4, with separators of 2, 3 and 4 queued 1, 2 and 2 times. This
            // is the only level with two lists, keeping the short runs of 3 and 4 apart from the
            // longer ones.
            variants = {5, 4, 4, {{Runs({2}), 1}, {Runs({3}), 2}, {Runs({4}), 2}},
                        {runs({{3}, {4}}), runs({{5}, {6}, {7}, {8}, {5}, {6}, {7}, {8}})}};
            break;
        case 5:
        one({INF}); one({16, 23}); one({17, 22}); one({9, 12, 18}); one({10, 12, 17}); one({11, 12, 16});
            // From here on a single list holds all run lengths. Lengths written twice, here 5 to
            // 9, weigh more than 3 and 4, which appear once.
            variants = {7, 4, 4, {{Runs({2}), 5}, {Runs({3}), 2}, {Runs({4}), 1}},
                        {runs({{3}, {4}, {5}, {6}, {7}, {8}, {9}, {5}, {6}, {7}, {8}, {9}})}};
            break;
        case 6:
        one({INF}); one({19, 25}); one({17, 27}); one({10, 12, 22}); one({10, 14, 20}); one({12, 15, 17});
            one({7, 9, 12, 16}); one({8, 10, 12, 14}); one({9, 11, 12, 12}); one({10, 10, 11, 13});
            // Separators of a single item first appear at this level.
            variants = {10, 4, 5, {{Runs({1}), 3}, {Runs({2}), 5}, {Runs({3}), 2}, {Runs({4}), 1}},
                        {runs({{3}, {4}, {5}, {6}, {7}, {8}, {9}, {10}, {5}, {6}, {7}, {8}, {9}, {10}})}};
            break;
        case 7:
        one({INF}); one({23, 28}); one({20, 31}); one({13, 14, 24}); one({14, 16, 21}); one({14, 14, 23});
            one({9, 12, 14, 16}); one({9, 14, 12, 16}); one({10, 13, 13, 15}); one({10, 11, 12, 18});
            // Runs of 5 to 7 are listed twice and the longer ones once, so the pieces are shorter
            // on the whole than a level earlier, while the variants have more of them.
            variants = {10, 6, 6, {{Runs({1}), 4}, {Runs({2}), 4}, {Runs({3}), 2}, {Runs({4}), 1}},
                        {runs({{3}, {4}, {5}, {6}, {7}, {5}, {6}, {7}, {8}, {9}, {10}})}};
            break;
        case 8:
        one({INF}); one({25, 34}); one({23, 36}); one({15, 20, 24}); one({16, 19, 24}); one({12, 20, 27});
            one({10, 15, 10, 24}); one({12, 14, 16, 17}); one({13, 10, 13, 23}); one({14, 12, 14, 19});
            variants = {12, 7, 8, {{Runs({1}), 5}, {Runs({2}), 3}, {Runs({3}), 1}},
                        {runs({{3}, {4}, {5}, {4}, {5}, {6}, {5}, {6}, {7}, {8}, {9}, {10}})}};
            break;
        case 9:
        // Shares level 9's patterns, just as the size table gives both levels the same sizes.
        case 10:
        one({INF}); one({30, 39}); one({25, 44}); one({17, 22, 30}); one({20, 23, 26}); one({22, 22, 25});
            one({10, 15, 20, 24}); one({12, 15, 18, 24}); one({13, 10, 20, 26}); one({14, 18, 14, 23});
            variants = {15, 10, 10, {{Runs({1}), 5}, {Runs({2}), 3}, {Runs({3}), 1}},
                        {runs({{2}, {3}, {4}, {3}, {4}, {5}, {3}, {4}, {5}, {5}, {6}, {7}, {8}, {9}, {10}})}};
            break;
        // An unknown level adds nothing, so the returned queue is empty.
        default: break;
    }
    auto queue = QueueOf(fixed);
    // Levels without variants have no delimiters or lists to compose from, so the step is skipped.
    if (variants.quantity > 0)
        AddVariants(queue, variants.quantity, variants.minSize, variants.maxSize, variants.delimiters,
                    variants.lists);
    return Finish(queue);
}

// A boss day has one hand-written sequence per level, and each recipe of that day draws the same
// one.
EndlessQueue<RecipePatternPtr> GameSettings::GetBossRecipePatternsQueue(int level) {
    // Indexed by level from 0 to 10, with the last two entries equal. Letters stand for
    // ingredients by position, so equal letters mean the same ingredient.
    static const std::vector<const char*> patterns{
        "abaababa",
        "abcabbacabaac",
        "abacabbacbaaabccacba",
        "abccadbdacdcbcabbdcacaddacbc",
        "abbcddadbcccabacdcabcdadbaaccdacb",
        "abcdeedbbaacbdeeaddbccaedcbdcbdcbaabcb",
        "aabacdeecdeecdaabcdeebaabeebcdcddebaabededc",
        "aabccdeefaaadcccbebecaffababbabbefdfddffdfdaceecab",
        "abababadeadeadeefggfeefggfecddccdabbaebgfagfaabcdebcdeeafa",
        "abbccabbccadeffdeffdefdedaeecaaeecaeghbadghbadghcabhgcabhgcabhgabbcc",
        "abbccabbccadeffdeffdefdedaeecaaeecaeghbadghbadghcabhgcabhgcabhgabbcc",
    };
    EndlessQueue<RecipePatternPtr> queue(true);
    if (level >= 0 && level < static_cast<int>(patterns.size()))
        queue.Enqueue(Pattern(patterns[static_cast<size_t>(level)], 1, false));
    return Finish(queue);
}

}  // namespace sc
