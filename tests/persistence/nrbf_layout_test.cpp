// The bytes of the save files, checked against the record layout built here by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "persistence/nrbf/nrbf.h"
#include "persistence/save_codec.h"

namespace sc::testing {
namespace {

// These names become part of the expected bytes, either as library records or inside the names of
// generic types, so a changed space or version digit makes the comparisons that use them fail.
const std::string kMscorlib = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
const std::string kSystemCore = "System.Core, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
const std::string kGame = "Stackchef, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// Each call appends to `b` and returns the builder itself, so a chain reads in the same order as
// the bytes lie in the stream. Nothing is checked here: record order, ids and counts are up to the
// test.
class Bytes {
public:
    Bytes& U8(int v) {
        b.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    Bytes& I32(std::int32_t v) {
        // Low byte first. The cast to unsigned makes the shift of a negative number plain bit
        // work: -999 is 0xfffffc19 and comes out as 19 fc ff ff.
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Bytes& I64(std::int64_t v) {
        for (int i = 0; i < 8; ++i) b.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(v) >> (8 * i)));
        return *this;
    }
    Bytes& Str(const std::string& s) {
        size_t n = s.size();
        // The length goes first, seven bits to a byte with the lowest bits leading, and 0x80 marks
        // that another byte follows. A text of 200 bytes gets c8 01; one of up to 127 bytes gets a
        // single byte.
        while (n >= 0x80) {
            U8(static_cast<int>((n & 0x7f) | 0x80));
            n >>= 7;
        }
        U8(static_cast<int>(n));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // Record 0 names object 1 as the root, which is why the root class in each layout below has id
    // 1. Then come the header id -1 and the format version 1.0.
    Bytes& Header() { return U8(0).I32(1).I32(-1).I32(1).I32(0); }
    std::vector<std::uint8_t> b;
};

TEST(NrbfLayout, AnIdSetIsTheRuntimeHashSetForm) {
    const std::string set = "System.Collections.Generic.HashSet`1[[System.Int32, " + kMscorlib + "]]";
    const std::string comparer = "System.Collections.Generic.GenericEqualityComparer`1[[System.Int32, " + kMscorlib + "]]";
    ASSERT_GT(comparer.size(), 127u);  // its length takes two bytes
    Bytes e;
    e.Header();
    e.U8(12).I32(2).Str(kSystemCore);
    e.U8(5).I32(1).Str(set).I32(4).Str("Version").Str("Comparer").Str("Capacity").Str("Elements");
    // One kind byte for each member, in the order of the names: 0 is a primitive, 3 a runtime
    // class, 7 an array of primitives. The next line gives the detail each kind needs: 8 for
    // Int32, or the class name.
    e.U8(0).U8(3).U8(0).U8(7);
    e.U8(8).Str(comparer).U8(8).U8(8);
    e.I32(2);
    // Class and array members are only references here (9 and an id). The objects themselves
    // follow after the root, in the order of their ids.
    e.I32(2).U8(9).I32(3).I32(3).U8(9).I32(4);  // Version, Comparer, Capacity, Elements
    e.U8(4).I32(3).Str(comparer).I32(0);        // the comparer has no members
    // The set was given as 9, 5 but is expected in ascending order, so the bytes don't depend on
    // the order of insertion.
    e.U8(15).I32(4).I32(2).U8(8).I32(5).I32(9);  // Elements
    e.U8(11);
    EXPECT_EQ(nrbf::Write(SaveCodec<IntSet>::Encode(IntSet{9, 5})), e.b);
}

// Objects 1 to 6 are the root, the list, its item array and the two quests; id 2 is taken by the
// library, because libraries and objects draw on the same numbers.
TEST(NrbfLayout, AQuestSetHasItsListWithCapacitySlackAndSharedQuestMetadata) {
    const std::string list = "System.Collections.Generic.List`1[[QuestData, " + kGame + "]]";
    QuestMetaData q;
    q.isRewardClaimed = true;
    q.questsCreationTime = 638'400'000'000'000'123LL;
    q.questDataList = {QuestData(7, 1, 20, 2, 23), QuestData(100, 0, 800, -999, -999)};

    Bytes e;
    e.Header();
    e.U8(12).I32(2).Str(kGame);
    e.U8(5).I32(1).Str("QuestMetaData").I32(3).Str("isRewardClaimed").Str("questsCreationTime").Str("questDataList");
    e.U8(0).U8(0).U8(3).U8(1).U8(9).Str(list).I32(2);
    e.U8(1).I64(q.questsCreationTime).U8(9).I32(3);
    e.U8(4).I32(3).Str(list).I32(3).Str("_items").Str("_size").Str("_version");
    e.U8(4).U8(0).U8(0).Str("QuestData[]").I32(2).U8(8).U8(8);
    // `_size` is 2 although the array behind reference 4 has four slots. A reader must take the
    // count from here and not from the array length.
    e.U8(9).I32(4).I32(2).I32(2);
    // _items: capacity 4, two references and a run of two nulls.
    e.U8(7).I32(4).U8(0).I32(1).I32(4).U8(4).Str("QuestData").I32(2);
    // The run record 13 stands for two empty slots in two bytes. References and run together must
    // fill the declared length: 2 + 2 = 4.
    e.U8(9).I32(5).U8(9).I32(6).U8(13).U8(2);
    e.U8(5).I32(5).Str("QuestData").I32(5).Str("id").Str("progress").Str("goal").Str("locationId").Str("ingredientId");
    for (int i = 0; i < 5; ++i) e.U8(0);
    for (int i = 0; i < 5; ++i) e.U8(8);
    e.I32(2);
    e.I32(7).I32(1).I32(20).I32(2).I32(23);
    // Record 1 gives only a new id and the id of an object whose class is already described, so
    // the five names and types are not written again. The values follow at once, in the order of
    // the names above.
    e.U8(1).I32(6).I32(5);  // same class as object 5
    e.I32(100).I32(0).I32(800).I32(-999).I32(-999);
    e.U8(11);
    EXPECT_EQ(nrbf::Write(SaveCodec<QuestMetaData>::Encode(q)), e.b);
}

TEST(NrbfLayout, TheSettingsCarryTheQualityAsAnInlineEnumerationAndTheTutorialFlagsAsABoolList) {
    GlobalSettingsToSave s;
    s.isTutorialShown = {true, false, false, false, false, false, false, true};
    s.graphicsQuality = GlobalSettings::GraphicsQuality::Medium;
    const std::vector<std::uint8_t> bytes = nrbf::Write(SaveCodec<GlobalSettingsToSave>::Encode(s));

    const std::string list = "System.Collections.Generic.List`1[[System.Boolean, " + kMscorlib + "]]";
    // Only the end of the stream is built by hand, from the last members of the root onwards. The
    // names and values before that are not compared in this test.
    Bytes tail;
    // ... buildNumber, then the list reference, then the enumeration in place.
    tail.I32(1).U8(9).I32(3);
    // The enumeration is a class record with a single Int32 member, and it sits where the member's
    // value belongs. Medium is stored as 1. It uses up id 4, so the item array of the list gets id
    // 5.
    tail.U8(5).I32(4).Str("GlobalSettings+GraphicsQuality").I32(1).Str("value__").U8(0).U8(8).I32(2).I32(1);
    tail.U8(4).I32(3).Str(list).I32(3).Str("_items").Str("_size").Str("_version");
    tail.U8(7).U8(0).U8(0).U8(1).U8(8).U8(8);
    tail.U8(9).I32(5).I32(8).I32(8);
    tail.U8(15).I32(5).I32(8).U8(1);
    for (bool b : s.isTutorialShown) tail.U8(b ? 1 : 0);
    tail.U8(11);
    // Without this check a stream shorter than the tail would put the start of the comparison
    // before the first byte.
    ASSERT_GE(bytes.size(), tail.b.size());
    EXPECT_TRUE(std::equal(tail.b.begin(), tail.b.end(), bytes.end() - static_cast<long>(tail.b.size())));
}

TEST(NrbfLayout, TheAchievementMapIsTheRuntimeDictionaryFormWithPairsInPlace) {
    const std::string args = "[[System.Int32, " + kMscorlib + "],[AchievementData, " + kGame + "]]";
    const std::string dictionary = "System.Collections.Generic.Dictionary`2" + args;
    const std::string pair = "System.Collections.Generic.KeyValuePair`2" + args;
    const std::string comparer = "System.Collections.Generic.GenericEqualityComparer`1[[System.Int32, " + kMscorlib + "]]";
    Bytes e;
    e.Header();
    // The dictionary is a runtime class, so its record 4 carries no library id, and no library
    // record is needed in front of the root.
    e.U8(4).I32(1).Str(dictionary).I32(4).Str("Version").Str("Comparer").Str("HashSize").Str("KeyValuePairs");
    e.U8(0).U8(3).U8(0).U8(3);
    e.U8(8).Str(comparer).U8(8).Str(pair + "[]");
    // HashSize is 3 for a single entry, so it is not the number of pairs. That number is the
    // length of the array, object 3.
    e.I32(1).U8(9).I32(2).I32(3).U8(9).I32(3);  // Version, Comparer, HashSize, KeyValuePairs
    e.U8(4).I32(2).Str(comparer).I32(0);
    e.U8(7).I32(3).U8(0).I32(1).I32(1).U8(3).Str(pair);
    // The pair is a value written in place; the game's library is declared just before it.
    e.U8(12).I32(5).Str(kGame);
    // Kind 4 is a class from a library, so its detail is a name and a library id, here 5. Library
    // 5 must therefore be declared before this record.
    e.U8(4).I32(4).Str(pair).I32(2).Str("key").Str("value").U8(0).U8(4).U8(8).Str("AchievementData").I32(5);
    e.I32(18).U8(9).I32(6);
    e.U8(5).I32(6).Str("AchievementData").I32(3).Str("id").Str("progress").Str("goal");
    e.U8(0).U8(0).U8(0).U8(8).U8(8).U8(8).I32(5);
    // The stream has id, progress, goal, while the constructor below takes id, goal, progress:
    // AchievementData(18, 10, 1) is written as 18, 1, 10.
    e.I32(18).I32(1).I32(10);
    e.U8(11);
    const AchievementDictionary d{{18, AchievementData(18, 10, 1)}};
    EXPECT_EQ(nrbf::Write(SaveCodec<AchievementDictionary>::Encode(d)), e.b);
}

TEST(NrbfLayout, TheAccountHoldsItsPerLocationTablesAsPrimitiveArrays) {
    AccountDataToSave a;
    a.softCurrency = 250;
    // Five thousand million doesn't fit in 32 bits, so an element cut to Int32 would show up in
    // the comparison.
    a.experiencePoints = {1, 2, 3, 4, 5'000'000'000LL};
    a.levels = {3, 1, 0, 0, 10};
    a.dayNumbers = {7, 0, 0, 0, 1};
    a.globalExperiencePoints = 6'000'000'000LL;
    a.globalLevel = 2;
    a.location = 4;
    a.levelProgress = 0.5f;
    a.bonusLevelIndex = 3;
    Bytes e;
    e.Header();
    e.U8(12).I32(2).Str(kGame);
    e.U8(5).I32(1).Str("AccountDataToSave").I32(13);
    for (const char* m : {"softCurrency", "hardCurrency", "comboPoints", "experiencePoints", "levels", "dayNumbers",
                          "globalExperiencePoints", "globalLevel", "featureSchemeIndex", "sessionsWithoutBonusLevel",
                          "location", "levelProgress", "bonusLevelIndex"})
        e.Str(m);
    e.U8(0).U8(0).U8(0).U8(7).U8(7).U8(7);
    // Six kinds above and seven here make the thirteen members announced in the class record. The
    // next line must have thirteen type codes in the same order, where 9 is Int64 and 11 is a
    // single-precision number.
    for (int i = 0; i < 7; ++i) e.U8(0);
    e.U8(8).U8(8).U8(8).U8(9).U8(8).U8(8).U8(9).U8(8).U8(8).U8(8).U8(8).U8(11).U8(8);
    e.I32(2);
    e.I32(250).I32(0).I32(0).U8(9).I32(3).U8(9).I32(4).U8(9).I32(5);
    e.I64(6'000'000'000LL).I32(2).I32(0).I32(0).I32(4);
    // 0.5f has the bit pattern 0x3f000000, written low byte first.
    e.U8(0).U8(0).U8(0).U8(0x3f);  // 0.5f
    e.I32(3);
    e.U8(15).I32(3).I32(5).U8(9);
    for (auto x : a.experiencePoints) e.I64(x);
    e.U8(15).I32(4).I32(5).U8(8);
    for (auto x : a.levels) e.I32(x);
    e.U8(15).I32(5).I32(5).U8(8);
    for (auto x : a.dayNumbers) e.I32(x);
    e.U8(11);
    EXPECT_EQ(nrbf::Write(SaveCodec<AccountDataToSave>::Encode(a)), e.b);
}

// Hand-made streams that are well-formed up to one fault.
TEST(NrbfReader, RefusesStreamsThatBreakTheRecordRules) {
    auto stream = [](const std::function<void(Bytes&)>& body) {
        Bytes b;
        b.Header();
        body(b);
        return b.b;
    };
    // Writes a runtime class with one member. For kind 0 the caller must go on with the primitive
    // type and the value; for kind 2, any object, with the record that fills the member.
    auto rootClass = [](Bytes& b, int id, int memberKind) {
        b.U8(4).I32(id).Str("R").I32(1).Str("m").U8(memberKind);
    };
    // Each body supplies its own end record where it has one. In the null run case an array of two
    // slots gets a run of three; in the last case ff 7f announces 16383 bytes of text and none
    // follow.
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases{
        {"no end record", stream([&](Bytes& b) { rootClass(b, 1, 0); b.U8(8).I32(1); })},
        {"reference to a missing object", stream([&](Bytes& b) { rootClass(b, 1, 2); b.U8(9).I32(7).U8(11); })},
        {"root missing", stream([&](Bytes& b) { b.U8(11); })},
        {"object id used twice",
         stream([&](Bytes& b) { rootClass(b, 1, 0); b.U8(8).I32(1); rootClass(b, 1, 0); b.U8(8).I32(2).U8(11); })},
        {"unknown class metadata", stream([&](Bytes& b) { b.U8(1).I32(1).I32(9).U8(11); })},
        {"unknown library", stream([&](Bytes& b) { b.U8(5).I32(1).Str("R").I32(0).I32(3).U8(11); })},
        {"unsupported primitive", stream([&](Bytes& b) { rootClass(b, 1, 0); b.U8(18).U8(11); })},
        {"boolean that is neither 0 nor 1", stream([&](Bytes& b) { rootClass(b, 1, 0); b.U8(1).U8(2).U8(11); })},
        {"huge array length",
         stream([&](Bytes& b) { rootClass(b, 1, 2); b.U8(9).I32(2).U8(15).I32(2).I32(0x7fffffff).U8(8).U8(11); })},
        {"null run past the array end",
         stream([&](Bytes& b) { rootClass(b, 1, 2); b.U8(9).I32(2).U8(16).I32(2).I32(2).U8(13).U8(3).U8(11); })},
        {"method call record", stream([&](Bytes& b) { b.U8(21).U8(11); })},
        {"text length beyond the file", stream([&](Bytes& b) { b.U8(4).I32(1).U8(0xff).U8(0x7f); })},
    };
    for (const auto& [what, bytes] : cases) {
        nrbf::ReadResult r = nrbf::Read(bytes);
        // A refusal must give both signs: no document, and a reason in `error`.
        EXPECT_FALSE(r.document.has_value()) << what;
        EXPECT_FALSE(r.error.empty()) << what;
    }
    // Inline objects nested past the bound are refused rather than recursed into.
    Bytes deep;
    deep.Header();
    // Each class leaves its one member to be filled by the next record, so object 100 lies a
    // hundred levels deep. The null and the end record close the chain properly, which leaves the
    // depth as the thing to refuse.
    for (int i = 1; i <= 100; ++i) deep.U8(4).I32(i).Str("N").I32(1).Str("next").U8(2);
    deep.U8(10).U8(11);
    EXPECT_FALSE(nrbf::Read(deep.b).document.has_value());

    // A class with a long member name, repeated by thirteen-byte records that each name its
    // shape: under a megabyte of file that would hold gigabytes of names in memory.
    Bytes repeated;
    repeated.Header();
    repeated.U8(4).I32(1).Str("R").I32(1).Str(std::string(60000, 'm')).U8(0).U8(8).I32(0);
    for (int id = 2; id < 65000; ++id) repeated.U8(1).I32(id).I32(1).I32(0);
    repeated.U8(11);
    // 64,998 records of 13 bytes plus the long name come to about 905,000 bytes. Copying the name
    // for each object would need 64,999 times 60,000 bytes, close to 3.9 GB.
    ASSERT_LT(repeated.b.size(), std::size_t{1} << 20);
    const nrbf::ReadResult r = nrbf::Read(repeated.b);
    EXPECT_FALSE(r.document.has_value());
    // The reason is checked too, so that a refusal on some other ground doesn't pass for the text
    // limit.
    EXPECT_NE(r.error.find("too much text"), std::string::npos) << r.error;
}

}  // namespace
}  // namespace sc::testing
