// The rule set's state as bytes, for replays. Patterns and their sub-patterns are shared
// between queue entries (a shuffle compares them by identity), so each is written once in a
// table and the queues refer to it by index.
#include <map>

#include "session/byte_codec.h"
#include "session/game_settings.h"

namespace sc {

namespace {

using byte_codec::Damaged;
using byte_codec::Reader;
using byte_codec::Writer;

// The first byte written. DecodeState refuses any other value before it reads further, so a change
// to the order or width of the fields below needs a new number here.
constexpr std::uint8_t kStateVersion = 1;
// Goes with the counts that size tables and queues on reading, because those containers are filled
// straight from the number found in the bytes.
constexpr std::size_t kMaxItems = 100000;
constexpr std::size_t kMaxText = 4096;

// ReadQueue takes the same pieces in the same order: shuffle flag, place, length, items.
template <class T, class Put>
void WriteQueue(Writer& w, const EndlessQueue<T>& q, Put put) {
    w.U8(q.ShuffleEveryLoop() ? 1 : 0);
    // A negative place cast to an unsigned 64-bit number would turn huge, so it is written as 0: a
    // place of -1 comes back as 0.
    w.Var(static_cast<std::uint64_t>(std::max(0, q.UsedIndex())));
    w.Var(q.Items().size());
    for (const T& item : q.Items()) put(item);
}

template <class T, class Get>
void ReadQueue(Reader& r, EndlessQueue<T>& q, Get get) {
    const bool shuffle = r.U8() != 0;
    const int used = static_cast<int>(r.Count(kMaxItems, "a queue's place"));
    const std::size_t n = r.Count(kMaxItems, "a queue's length");
    // Items are collected apart from the queue and handed over together with the place and the
    // flag, so a Damaged thrown by get leaves q as it was.
    std::deque<T> items;
    for (std::size_t i = 0; i < n; ++i) items.push_back(get());
    q.Restore(std::move(items), used, shuffle);
}

}  // namespace

// Writes the plain fields, then the sub-pattern table, then the pattern table, then the queues and
// the remaining state. No field names or offsets are stored, so DecodeState has to read in exactly
// this order.
std::vector<std::uint8_t> GameSettings::EncodeState() const {
    Writer w;
    w.U8(kStateVersion);
    w.U8(static_cast<std::uint8_t>(SessionType));
    w.U8(static_cast<std::uint8_t>(SessionBonusType));
    w.F32(SkinnedHiddenRatio);
    w.Var(static_cast<std::uint64_t>(HiddenSwitchingRate));
    w.Var(static_cast<std::uint64_t>(SkinnedSwitchingRate));
    w.Var(static_cast<std::uint64_t>(SkinnedQuantity));
    w.F32(GameDuration);
    w.F32(OnActionBonusTime);
    w.Var(static_cast<std::uint64_t>(MaxFailCount));
    w.F32(MovingButtonsSpeed);
    w.Var(static_cast<std::uint64_t>(AvailableIdsRepeatCount));
    w.U8(ShuffleAvailableIdsOnInit ? 1 : 0);

    // The patterns and sub-patterns the queue holds, each once.
    std::map<const sc::RecipePattern*, std::size_t> patternIndex;
    // The map is ordered by address, which can differ between runs. The vector keeps the order of
    // first appearance, so the table order depends on the queue's contents alone.
    std::vector<const sc::RecipePattern*> patterns;
    std::map<const sc::RecipePattern::RecipeSubPattern*, std::size_t> subIndex;
    std::vector<const sc::RecipePattern::RecipeSubPattern*> subs;
    for (const RecipePatternPtr& p : _recipePatternsQueue.Items()) {
        // Null entries get no table row; the queue writes them as 0 further down. A pattern met
        // before keeps its first index.
        if (!p || patternIndex.count(p.get())) continue;
        patternIndex[p.get()] = patterns.size();
        patterns.push_back(p.get());
        for (const auto& sp : p->SubPatterns)
            if (sp && !subIndex.count(sp.get())) {
                subIndex[sp.get()] = subs.size();
                subs.push_back(sp.get());
            }
    }
    // Sub-patterns go first because the pattern rows refer to them by index, and the reader needs
    // their number to bound those indices.
    w.Var(subs.size());
    for (const auto* sp : subs) {
        w.Str(sp->pattern);
        w.Var(static_cast<std::uint64_t>(std::max(0, sp->uniqueCharCount)));
    }
    w.Var(patterns.size());
    for (const sc::RecipePattern* p : patterns) {
        w.Str(p->_inputData);
        w.Var(static_cast<std::uint64_t>(std::max(0, p->_length)));
        w.Var(static_cast<std::uint64_t>(std::max(0, p->MaxUniqueIngredientCount)));
        w.Var(p->SubPatterns.size());
        // Indices are shifted by one so that 0 can stand for null: the first sub-pattern is
        // written as 1. The pattern queue uses the same scheme.
        for (const auto& sp : p->SubPatterns) w.Var(sp ? subIndex[sp.get()] + 1 : 0);
    }

    // Four fixed bytes keep the sign, where the clamped fields above would lose it: -1 is written
    // as 0xFFFFFFFF and readInt turns it back into -1.
    auto ints = [&w](int v) { w.Fixed(static_cast<std::uint32_t>(v), 4); };
    auto floats = [&w](float v) { w.F32(v); };
    WriteQueue(w, _recipeSizeQueue, ints);
    WriteQueue(w, _recipePatternsQueue,
               [&](const RecipePatternPtr& p) { w.Var(p ? patternIndex[p.get()] + 1 : 0); });
    WriteQueue(w, _requirementCountQueue, ints);
    WriteQueue(w, _cloudRequirementQueue, ints);
    w.Var(_featureSchemeList.size());
    // Schemes are written as text per entry, not through a table, so entries that shared one
    // object come back as separate objects.
    for (const auto& f : _featureSchemeList) w.Str(f ? f->ToString() : std::string());
    w.Var(static_cast<std::uint64_t>(std::max(0, _featureSchemeIndex)));
    w.U8(_isFeatureSchemeListExtended ? 1 : 0);
    w.Str(_featureScheme.ToString());
    WriteQueue(w, _uniqueIngredientPercentQueue, floats);
    w.F32(_appearenceSwitchingPercent);
    WriteQueue(w, _appearenceSwitchingPercentMultiplier, floats);
    w.F32(_currentLevelProgress);
    ints(_initializedGlobalLevel);
    ints(_initializedLevel);
    w.U8(static_cast<std::uint8_t>(_initializedSessionType));
    w.U8(static_cast<std::uint8_t>(_initializedSessionBonusType));
    return w.out;
}

// Fills a local GameSettings and moves it onto this object after the last check, so damaged bytes
// leave the current rules untouched. Damaged is turned into false and a reason; other exceptions
// pass through to the caller.
bool GameSettings::DecodeState(const std::vector<std::uint8_t>& bytes, std::string* why) {
    try {
        Reader r(bytes.data(), bytes.size());
        if (r.U8() != kStateVersion) throw Damaged("an unknown rule set version");
        GameSettings g;
        // The range is checked before the cast, so a byte outside 0 to 2 cannot become an enum
        // value that the rest of the code has no case for.
        auto type = [&r]() {
            const std::uint8_t t = r.U8();
            if (t > 2) throw Damaged("an unknown kind of day");
            return static_cast<Type>(t);
        };
        auto bonus = [&r]() {
            const std::uint8_t b = r.U8();
            if (b > 6) throw Damaged("an unknown bonus");
            return static_cast<BonusType>(b);
        };
        // The limit of one million fits an int, so the narrowing cast loses nothing.
        auto small = [&r](const char* what) { return static_cast<int>(r.Count(1'000'000, what)); };
        g.SessionType = type();
        g.SessionBonusType = bonus();
        g.SkinnedHiddenRatio = r.F32();
        g.HiddenSwitchingRate = small("a switching rate");
        g.SkinnedSwitchingRate = small("a switching rate");
        g.SkinnedQuantity = small("a skinned quantity");
        g.GameDuration = r.F32();
        g.OnActionBonusTime = r.F32();
        g.MaxFailCount = small("a fail count");
        g.MovingButtonsSpeed = r.F32();
        g.AvailableIdsRepeatCount = small("a repeat count");
        g.ShuffleAvailableIdsOnInit = r.U8() != 0;

        std::vector<sc::RecipePattern::SubPatternPtr> subs(r.Count(kMaxItems, "the sub-patterns"));
        for (auto& sp : subs) {
            auto made = std::make_shared<sc::RecipePattern::RecipeSubPattern>();
            made->pattern = r.Str(kMaxText, "a sub-pattern");
            made->uniqueCharCount = small("a sub-pattern's ingredients");
            sp = made;
        }
        std::vector<RecipePatternPtr> patterns(r.Count(kMaxItems, "the patterns"));
        for (auto& p : patterns) {
            p = std::make_shared<sc::RecipePattern>();
            p->_inputData = r.Str(kMaxText, "a pattern");
            p->_length = small("a pattern's length");
            p->MaxUniqueIngredientCount = small("a pattern's ingredients");
            const std::size_t n = r.Count(kMaxItems, "a pattern's parts");
            for (std::size_t i = 0; i < n; ++i) {
                // The limit is the table size, not the last index, because of the shift by one:
                // with 3 sub-patterns the stored values run from 0 to 3, and 3 picks subs[2].
                const std::size_t k = r.Count(subs.size(), "a sub-pattern index");
                p->SubPatterns.push_back(k ? subs[k - 1] : nullptr);
            }
        }

        auto readInt = [&r]() { return static_cast<int>(static_cast<std::int32_t>(r.Fixed(4))); };
        auto readFloat = [&r]() { return r.F32(); };
        ReadQueue(r, g._recipeSizeQueue, readInt);
        // Equal indices yield the same shared pointer, which restores the identity that a shuffle
        // compares by.
        ReadQueue(r, g._recipePatternsQueue, [&]() -> RecipePatternPtr {
            const std::size_t k = r.Count(patterns.size(), "a pattern index");
            return k ? patterns[k - 1] : nullptr;
        });
        ReadQueue(r, g._requirementCountQueue, readInt);
        ReadQueue(r, g._cloudRequirementQueue, readInt);
        const std::size_t schemes = r.Count(kMaxItems, "the feature schemes");
        for (std::size_t i = 0; i < schemes; ++i)
            g._featureSchemeList.push_back(
                std::make_shared<sc::FeatureScheme>(sc::FeatureScheme::FromText(r.Str(64, "a feature scheme"))));
        g._featureSchemeIndex = small("the feature scheme index");
        g._isFeatureSchemeListExtended = r.U8() != 0;
        g._featureScheme = sc::FeatureScheme::FromText(r.Str(64, "the feature scheme"));
        ReadQueue(r, g._uniqueIngredientPercentQueue, readFloat);
        g._appearenceSwitchingPercent = r.F32();
        ReadQueue(r, g._appearenceSwitchingPercentMultiplier, readFloat);
        g._currentLevelProgress = r.F32();
        g._initializedGlobalLevel = readInt();
        g._initializedLevel = readInt();
        g._initializedSessionType = type();
        g._initializedSessionBonusType = bonus();
        // Leftover bytes mean that writer and reader disagree about the layout, so this must come
        // before the result replaces the current rules.
        if (!r.AtEnd()) throw Damaged("bytes after the rule set");
        *this = std::move(g);
        return true;
    } catch (const Damaged& e) {
        if (why) *why = std::string("the rule set is damaged: ") + e.what();
        return false;
    }
}

}  // namespace sc
