/*
 * Translates the account, quest, settings, integer-set and achievement records to and from the
 * object graph of nrbf.h, using the type names, member order and collection internals of .NET
 * binary serialization. Encode builds a graph in memory and returns its root; Decode starts from
 * the root of an already parsed Document, compares the graph with one exact shape, then reads
 * members by position and range-checks the values that need it. The checks report by throwing, and
 * Guarded turns that into nullopt plus a reason, so a caller gets a complete record or nothing.
 * Encode and Decode of one type must list the same members in the same order, or files written by
 * one are refused by the other.
 */
#include "persistence/save_codec.h"

#include <array>
#include <cstdint>
#include <stdexcept>

namespace sc {

// Written with each game class and compared as a whole string when reading, so changing any
// character makes existing save files undecodable.
const char* const GAME_LIBRARY = "Stackchef, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

namespace {

using nrbf::BinaryType;
using nrbf::Document;
using nrbf::Object;
using nrbf::ObjectPtr;
using nrbf::PrimitiveType;
using nrbf::TypeRef;
using nrbf::Value;

// Raised by the Expect helpers and the decoders, and caught in Guarded; its text becomes the
// caller's reason.
struct ShapeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The strings and types down to kBool are initialized in the order they stand here, so each must
// stay below the ones it is built from.
const std::string kMscorlib = nrbf::MSCORLIB;
const std::string kInt32 = "System.Int32";
const std::string kBoolean = "System.Boolean";

std::string Arg(const std::string& type, const std::string& library) {
    return nrbf::GenericArgument(type, library);
}
std::string ListOf(const std::string& arg) { return "System.Collections.Generic.List`1[" + arg + "]"; }

const std::string kBoolList = ListOf(Arg(kBoolean, kMscorlib));
const std::string kQuestList = ListOf(Arg("QuestData", GAME_LIBRARY));
const std::string kIntHashSet = "System.Collections.Generic.HashSet`1[" + Arg(kInt32, kMscorlib) + "]";
const std::string kIntComparer =
    "System.Collections.Generic.GenericEqualityComparer`1[" + Arg(kInt32, kMscorlib) + "]";
// Shared by the dictionary and its key-value pair, so the two type names cannot drift apart.
const std::string kAchievementPairArgs = "[" + Arg(kInt32, kMscorlib) + "," + Arg("AchievementData", GAME_LIBRARY) + "]";
const std::string kAchievementDictionary = "System.Collections.Generic.Dictionary`2" + kAchievementPairArgs;
const std::string kAchievementPair = "System.Collections.Generic.KeyValuePair`2" + kAchievementPairArgs;
// The plus sign is how .NET writes the name of a nested type.
const std::string kGraphicsQuality = "GlobalSettings+GraphicsQuality";

const TypeRef kI32 = TypeRef::Prim(PrimitiveType::Int32);
const TypeRef kI64 = TypeRef::Prim(PrimitiveType::Int64);
const TypeRef kF32 = TypeRef::Prim(PrimitiveType::Single);
const TypeRef kBool = TypeRef::Prim(PrimitiveType::Boolean);

// Capacity a runtime list reaches when its entries are added one by one.
std::int32_t ListCapacity(std::size_t count) {
    // An empty list has no storage at all, so the minimum of 4 applies only from the first entry
    // on.
    if (count == 0) return 0;
    // Doubling from 4 gives 4 for 3 entries, 8 for 8 entries and 16 for 9.
    std::size_t c = 4;
    while (c < count) c *= 2;
    return static_cast<std::int32_t>(c);
}

// Bucket count a runtime hash table settles on for a number of entries.
std::int32_t HashSize(std::size_t count) {
    // Must stay in ascending order, because the first value that is large enough is taken.
    static const std::int32_t primes[] = {3, 7, 11, 17, 23, 29, 37, 47, 59, 71, 89, 107, 131, 163, 197,
                                          239, 293, 353, 431, 521, 631, 761, 919, 1103, 1327, 1597,
                                          1931, 2333, 2801, 3371, 4049, 4861, 5839, 7013, 8419, 10103};
    if (count == 0) return 0;
    // For example 3 entries give 3, 4 give 7 and 8 give 11.
    for (std::int32_t p : primes)
        if (static_cast<std::size_t>(p) >= count) return p;
    // Past the end of the table the count itself is used, raised to the next odd number when even:
    // 10104 gives 10105.
    return static_cast<std::int32_t>(count | 1);
}

// ---- checks on decoded objects ----

struct MemberSpec {
    // Not owned; the callers pass string literals.
    const char* name;
    TypeRef type;
};

// Checks one object completely: kind, class, library, then each member's name and type in order.
// After it returns, positions in the members list are valid indices into the object's values. The
// returned reference owns nothing, and callers often pass a temporary pointer from Resolve, so the
// document must outlive its use.
const Object& ExpectClass(const ObjectPtr& o, const std::string& className, const std::string& library,
                          const std::vector<MemberSpec>& members) {
    // Must come first: a null reference in the file resolves to an empty pointer, which the next
    // test would dereference.
    if (!o) throw ShapeError("missing " + className);
    if (o->kind != Object::Kind::Class || o->className != className || o->library != library)
        throw ShapeError("expected " + className + ", found " +
                         (o->kind == Object::Kind::Class ? o->className : std::string("an array")));
    // Equal counts make the indexing in the loop below valid and rule out extra or missing
    // members.
    if (o->memberNames.size() != members.size()) throw ShapeError(className + ": wrong member count");
    for (size_t i = 0; i < members.size(); ++i) {
        // The same names in another order are refused too, because the decoders read by index and
        // not by name.
        if (o->memberNames[i] != members[i].name)
            throw ShapeError(className + ": unexpected member " + o->memberNames[i]);
        // The declared type decides which variant alternative the value holds, so this check is
        // what lets Get ask for a fixed C++ type.
        if (!(o->memberTypes[i] == members[i].type))
            throw ShapeError(className + "." + members[i].name + ": wrong type");
    }
    return *o;
}

// Call only after ExpectClass has accepted the object, since i is not checked here. If V is not
// the alternative held, std::get throws and Guarded reports a value of the wrong kind.
template <class V>
V Get(const Object& o, size_t i) {
    // The reader stores primitives with the variant alternative of their declared type.
    return std::get<V>(o.values[i]);
}

// A null pointer fails like a wrong type. The length is not checked here; callers that need a
// certain length test it themselves.
const Object& ExpectPrimitiveArray(const ObjectPtr& o, PrimitiveType type, const char* what) {
    if (!o || o->kind != Object::Kind::PrimitiveArray || o->elementType.primitive != type)
        throw ShapeError(std::string(what) + ": expected an array of " + nrbf::PrimitiveName(type));
    return *o;
}

// Compares the whole element type, library included. Entries may still be null or of another
// class, so callers check each one.
const Object& ExpectObjectArray(const ObjectPtr& o, const TypeRef& elementType, const char* what) {
    if (!o || o->kind != Object::Kind::ObjectArray || !(o->elementType == elementType))
        throw ShapeError(std::string(what) + ": expected an array of " + elementType.className);
    return *o;
}

// Reads member i as an array of exactly N primitives. Arrays are objects of their own in the
// stream, so the member is resolved through the document first; the member's name serves as the
// label in error texts.
template <class V, size_t N>
std::array<V, N> FixedArray(const Document& doc, const Object& o, size_t i, PrimitiveType type) {
    const Object& a = ExpectPrimitiveArray(doc.Resolve(o.values[i]), type, o.memberNames[i].c_str());
    // A longer array is refused as well, not cut short; a shorter one would make the copy loop
    // read past its end.
    if (a.elements.size() != N) throw ShapeError(o.memberNames[i] + ": expected " + std::to_string(N) + " entries");
    std::array<V, N> out{};
    for (size_t k = 0; k < N; ++k) out[k] = std::get<V>(a.elements[k]);
    return out;
}

// Both bounds are allowed values. The 64-bit parameters let Int32 and Int64 members share this
// check without narrowing.
void ExpectRange(std::int64_t v, std::int64_t lo, std::int64_t hi, const std::string& what) {
    if (v < lo || v > hi) throw ShapeError(what + " out of range: " + std::to_string(v));
}

// ---- generic collections ----

ObjectPtr ListObject(const std::string& listType, const TypeRef& itemsType, ObjectPtr items, std::size_t size) {
    // The empty library name stands for the runtime's own library.
    ObjectPtr list = nrbf::MakeClass(listType, "");
    list->Add("_items", itemsType, std::move(items));
    // The number of entries in use, which may be less than the array's length: three quests give
    // size 3 with an array of 4.
    list->Add("_size", kI32, static_cast<std::int32_t>(size));
    // A .NET list raises its version with each Add, so one filled entry by entry ends with a
    // version equal to its size.
    list->Add("_version", kI32, static_cast<std::int32_t>(size));
    return list;
}

// Returns the items array and the count after checking the list's shape.
std::pair<const Object*, std::size_t> ExpectList(const Document& doc, const ObjectPtr& o, const std::string& listType,
                                                 const TypeRef& itemsType) {
    // The version must be present as an Int32, but its value is not used.
    const Object& list = ExpectClass(o, listType, "", {{"_items", itemsType}, {"_size", kI32}, {"_version", kI32}});
    const ObjectPtr items = doc.Resolve(list.values[0]);
    const Object* a = nullptr;
    // Handles two kinds of list: primitive entries, and otherwise QuestData objects. A list of
    // another class would need its own element type in the second branch.
    if (itemsType.kind == BinaryType::PrimitiveArray)
        a = &ExpectPrimitiveArray(items, itemsType.primitive, "_items");
    else
        a = &ExpectObjectArray(items, TypeRef::Game("QuestData", GAME_LIBRARY), "_items");
    const std::int32_t size = Get<std::int32_t>(list, 1);
    // A size below the array length is normal spare room. Refusing negative and larger sizes lets
    // callers index every entry below the returned size.
    if (size < 0 || static_cast<std::size_t>(size) > a->elements.size()) throw ShapeError("list size out of range");
    // The array pointer is borrowed from the document's graph.
    return {a, static_cast<std::size_t>(size)};
}

// The comparer has no state, so only its type name is stored; the set and the dictionary both
// carry one.
ObjectPtr Comparer() { return nrbf::MakeClass(kIntComparer, ""); }

// The empty member list means a comparer with any member at all is refused.
void ExpectComparer(const Document& doc, const Value& v) { ExpectClass(doc.Resolve(v), kIntComparer, "", {}); }

// Marked inline because an enumeration is a value type and is written inside its owner. The
// runtime names an enumeration's single underlying field value__.
ObjectPtr GraphicsQualityObject(GlobalSettings::GraphicsQuality q) {
    ObjectPtr e = nrbf::MakeClass(kGraphicsQuality, GAME_LIBRARY, true);
    e->Add("value__", kI32, static_cast<std::int32_t>(q));
    return e;
}

// The member order must match QuestDataMembers, which the decoder uses to check each task.
ObjectPtr QuestDataObject(const QuestData& q) {
    ObjectPtr o = nrbf::MakeClass("QuestData", GAME_LIBRARY);
    o->Add("id", kI32, q.id);
    o->Add("progress", kI32, q.progress);
    o->Add("goal", kI32, q.goal);
    o->Add("locationId", kI32, q.locationId);
    o->Add("ingredientId", kI32, q.ingredientId);
    return o;
}

// Stored as id, progress, goal; the achievement decoder relies on these positions.
ObjectPtr AchievementObject(const AchievementData& a) {
    ObjectPtr o = nrbf::MakeClass("AchievementData", GAME_LIBRARY);
    o->Add("id", kI32, a.id);
    o->Add("progress", kI32, a.progress);
    o->Add("goal", kI32, a.goal);
    return o;
}

// Kept in a static so that the list is built once, not for each decoded task.
const std::vector<MemberSpec>& QuestDataMembers() {
    static const std::vector<MemberSpec> m{
        {"id", kI32}, {"progress", kI32}, {"goal", kI32}, {"locationId", kI32}, {"ingredientId", kI32}};
    return m;
}

// Runs a decoder body and turns its two expected failures into nullopt. The reason is written only
// on failure and only when why is not null; on success why is left as it was. Other exceptions
// pass through to the caller.
template <class T, class F>
std::optional<T> Guarded(std::string* why, F&& f) {
    try {
        return f();
    } catch (const ShapeError& e) {
        if (why) *why = e.what();
    } catch (const std::bad_variant_access&) {
        // The standard exception does not say which member was affected, so a fixed text is given
        // instead.
        if (why) *why = "a value of the wrong kind";
    }
    return std::nullopt;
}

}  // namespace

// ---- account ----

nrbf::ObjectPtr SaveCodec<AccountDataToSave>::Encode(const AccountDataToSave& d) {
    ObjectPtr o = nrbf::MakeClass("AccountDataToSave", GAME_LIBRARY);
    // Each element becomes the variant alternative of its own C++ type, so the array's element
    // type must agree with the type passed in: 64-bit integers with Int64, 32-bit ones with Int32.
    auto addInts = [&o](const char* name, PrimitiveType type, const auto& arr) {
        std::vector<Value> v(arr.begin(), arr.end());
        o->Add(name, TypeRef::PrimArray(type), nrbf::MakePrimitiveArray(type, std::move(v)));
    };
    // These calls fix the order in the file. Decode reads the same members as positions 0 to 12,
    // so an insertion here shifts every later index there.
    o->Add("softCurrency", kI32, d.softCurrency);
    o->Add("hardCurrency", kI32, d.hardCurrency);
    o->Add("comboPoints", kI32, d.comboPoints);
    addInts("experiencePoints", PrimitiveType::Int64, d.experiencePoints);
    addInts("levels", PrimitiveType::Int32, d.levels);
    addInts("dayNumbers", PrimitiveType::Int32, d.dayNumbers);
    o->Add("globalExperiencePoints", kI64, d.globalExperiencePoints);
    o->Add("globalLevel", kI32, d.globalLevel);
    o->Add("featureSchemeIndex", kI32, d.featureSchemeIndex);
    o->Add("sessionsWithoutBonusLevel", kI32, d.sessionsWithoutBonusLevel);
    o->Add("location", kI32, d.location);
    o->Add("levelProgress", kF32, d.levelProgress);
    o->Add("bonusLevelIndex", kI32, d.bonusLevelIndex);
    return o;
}

std::optional<AccountDataToSave> SaveCodec<AccountDataToSave>::Decode(const nrbf::Document& doc, std::string* why) {
    return Guarded<AccountDataToSave>(why, [&] {
        // The index passed to Get and FixedArray below is the position in this list.
        const Object& o = ExpectClass(doc.root, "AccountDataToSave", GAME_LIBRARY,
                                      {{"softCurrency", kI32},
                                       {"hardCurrency", kI32},
                                       {"comboPoints", kI32},
                                       {"experiencePoints", TypeRef::PrimArray(PrimitiveType::Int64)},
                                       {"levels", TypeRef::PrimArray(PrimitiveType::Int32)},
                                       {"dayNumbers", TypeRef::PrimArray(PrimitiveType::Int32)},
                                       {"globalExperiencePoints", kI64},
                                       {"globalLevel", kI32},
                                       {"featureSchemeIndex", kI32},
                                       {"sessionsWithoutBonusLevel", kI32},
                                       {"location", kI32},
                                       {"levelProgress", kF32},
                                       {"bonusLevelIndex", kI32}});
        // The per-location arrays must have exactly this length, so a change of the location count
        // makes older account files fail to decode.
        constexpr size_t N = AccountDataToSave::LOCATION_COUNT;
        AccountDataToSave d;
        d.softCurrency = Get<std::int32_t>(o, 0);
        d.hardCurrency = Get<std::int32_t>(o, 1);
        d.comboPoints = Get<std::int32_t>(o, 2);
        d.experiencePoints = FixedArray<std::int64_t, N>(doc, o, 3, PrimitiveType::Int64);
        d.levels = FixedArray<std::int32_t, N>(doc, o, 4, PrimitiveType::Int32);
        d.dayNumbers = FixedArray<std::int32_t, N>(doc, o, 5, PrimitiveType::Int32);
        d.globalExperiencePoints = Get<std::int64_t>(o, 6);
        d.globalLevel = Get<std::int32_t>(o, 7);
        d.featureSchemeIndex = Get<std::int32_t>(o, 8);
        d.sessionsWithoutBonusLevel = Get<std::int32_t>(o, 9);
        d.location = Get<std::int32_t>(o, 10);
        d.levelProgress = Get<float>(o, 11);
        d.bonusLevelIndex = Get<std::int32_t>(o, 12);
        // Money is never below zero: every gain stops at the Int32 limit instead of wrapping.
        ExpectRange(d.softCurrency, 0, INT32_MAX, "softCurrency");
        ExpectRange(d.hardCurrency, 0, INT32_MAX, "hardCurrency");
        // Values that index the account's tables: anything else was never written by the game.
        ExpectRange(d.location, 0, N - 1, "location");
        // Nine values are accepted, 0 to 8 inclusive.
        ExpectRange(d.globalLevel, 0, 8, "globalLevel");
        // The index goes into the message, so a level of 11 at the third location reads "levels[2]
        // out of range: 11".
        for (size_t k = 0; k < N; ++k) ExpectRange(d.levels[k], 0, 10, "levels[" + std::to_string(k) + "]");
        // Experience only grows from zero.
        for (size_t k = 0; k < N; ++k)
            ExpectRange(d.experiencePoints[k], 0, INT64_MAX, "experiencePoints[" + std::to_string(k) + "]");
        ExpectRange(d.globalExperiencePoints, 0, INT64_MAX, "globalExperiencePoints");
        return d;
    });
}

// ---- quests ----

nrbf::ObjectPtr SaveCodec<QuestMetaData>::Encode(const QuestMetaData& d) {
    const std::size_t n = d.questDataList.size();
    // The slots start as empty values and only the first n are filled. Three tasks give four slots
    // with the last one empty, which Decode accepts because it lies beyond the list's size.
    std::vector<Value> items(static_cast<size_t>(ListCapacity(n)));
    for (size_t i = 0; i < n; ++i) items[i] = QuestDataObject(d.questDataList[i]);
    ObjectPtr array = nrbf::MakeObjectArray(TypeRef::Game("QuestData", GAME_LIBRARY), std::move(items));
    ObjectPtr o = nrbf::MakeClass("QuestMetaData", GAME_LIBRARY);
    // Only these three members belong to the record; chest and drawnChest are left out of it.
    o->Add("isRewardClaimed", kBool, d.isRewardClaimed);
    o->Add("questsCreationTime", kI64, d.questsCreationTime);
    // Three type names meet here: the generic list for the member, "QuestData[]" for its storage,
    // and plain "QuestData" for the elements of the array built above.
    o->Add("questDataList", TypeRef::System(kQuestList),
           ListObject(kQuestList, TypeRef::Game("QuestData[]", GAME_LIBRARY), array, n));
    return o;
}

std::optional<QuestMetaData> SaveCodec<QuestMetaData>::Decode(const nrbf::Document& doc, std::string* why) {
    return Guarded<QuestMetaData>(why, [&] {
        const Object& o = ExpectClass(doc.root, "QuestMetaData", GAME_LIBRARY,
                                      {{"isRewardClaimed", kBool},
                                       {"questsCreationTime", kI64},
                                       {"questDataList", TypeRef::System(kQuestList)}});
        QuestMetaData d;
        d.isRewardClaimed = Get<bool>(o, 0);
        d.questsCreationTime = Get<std::int64_t>(o, 1);
        // items points into the document and covers the full array, spare slots included; size
        // counts the tasks in use.
        auto [items, size] =
            ExpectList(doc, doc.Resolve(o.values[2]), kQuestList, TypeRef::Game("QuestData[]", GAME_LIBRARY));
        // Walks the whole array rather than stopping at size, so that the spare slots are checked
        // too.
        for (size_t i = 0; i < items->elements.size(); ++i) {
            const ObjectPtr q = doc.Resolve(items->elements[i]);
            if (i >= size) {
                // With size 3 and 4 slots, slot 3 must be null. An object there means the size and
                // the content disagree, and the file is refused instead of dropping a task
                // silently.
                if (q) throw ShapeError("list entry beyond its size");
                continue;
            }
            // A null slot below the size fails here as "missing QuestData".
            const Object& e = ExpectClass(q, "QuestData", GAME_LIBRARY, QuestDataMembers());
            // The task is added before its values are checked; that is harmless because a failed
            // check throws and discards the whole of d. The reference is valid only until the next
            // emplace_back, so it must not be kept beyond this pass.
            const QuestData& task = d.questDataList.emplace_back(Get<std::int32_t>(e, 0), Get<std::int32_t>(e, 1),
                                                                 Get<std::int32_t>(e, 2), Get<std::int32_t>(e, 3),
                                                                 Get<std::int32_t>(e, 4));
            // The kind picks the task's text and rule, the location a place of the account's tables.
            if (!QuestData::IsKnownKind(task.id)) throw ShapeError("unknown quest kind " + std::to_string(task.id));
            // NON_INITIALIZED_ID (-999) marks a task without a location and would fail the range,
            // so it is let through first.
            if (task.locationId != QuestData::NON_INITIALIZED_ID)
                ExpectRange(task.locationId, 0, AccountDataToSave::LOCATION_COUNT - 1, "quest locationId");
        }
        return d;
    });
}

// ---- settings ----

nrbf::ObjectPtr SaveCodec<GlobalSettingsToSave>::Encode(const GlobalSettingsToSave& d) {
    const std::size_t n = d.isTutorialShown.size();
    // A Boolean array has no null entries, so spare slots hold false. Eight flags fill the
    // capacity of 8 exactly; nine would give 16 slots, seven of them spare.
    std::vector<Value> items(static_cast<size_t>(ListCapacity(n)), false);
    // The cast makes a plain bool out of whatever vector<bool> returns, so that the variant's bool
    // alternative is chosen.
    for (size_t i = 0; i < n; ++i) items[i] = static_cast<bool>(d.isTutorialShown[i]);
    ObjectPtr o = nrbf::MakeClass("GlobalSettingsToSave", GAME_LIBRARY);
    o->Add("languageId", kI32, d.languageId);
    o->Add("musicVolume", kI32, d.musicVolume);
    o->Add("soundsVolume", kI32, d.soundsVolume);
    o->Add("rateShownCounter", kI32, d.rateShownCounter);
    o->Add("isRated", kBool, d.isRated);
    o->Add("isHapticsEnabled", kBool, d.isHapticsEnabled);
    o->Add("isMapButtonUpdateDotEnabled", kBool, d.isMapButtonUpdateDotEnabled);
    o->Add("isOutfitButtonUpdateDotEnabled", kBool, d.isOutfitButtonUpdateDotEnabled);
    o->Add("isQuestButtonUpdateDotEnabled", kBool, d.isQuestButtonUpdateDotEnabled);
    o->Add("buildNumber", kI32, d.buildNumber);
    o->Add("isTutorialShown", TypeRef::System(kBoolList),
           ListObject(kBoolList, TypeRef::PrimArray(PrimitiveType::Boolean),
                      nrbf::MakePrimitiveArray(PrimitiveType::Boolean, std::move(items)), n));
    // Declared as a game class although the value is an inline enumeration object; Decode expects
    // the same declared type and unwraps it.
    o->Add("graphicsQuality", TypeRef::Game(kGraphicsQuality, GAME_LIBRARY), GraphicsQualityObject(d.graphicsQuality));
    return o;
}

std::optional<GlobalSettingsToSave> SaveCodec<GlobalSettingsToSave>::Decode(const nrbf::Document& doc,
                                                                            std::string* why) {
    return Guarded<GlobalSettingsToSave>(why, [&] {
        const Object& o = ExpectClass(doc.root, "GlobalSettingsToSave", GAME_LIBRARY,
                                      {{"languageId", kI32},
                                       {"musicVolume", kI32},
                                       {"soundsVolume", kI32},
                                       {"rateShownCounter", kI32},
                                       {"isRated", kBool},
                                       {"isHapticsEnabled", kBool},
                                       {"isMapButtonUpdateDotEnabled", kBool},
                                       {"isOutfitButtonUpdateDotEnabled", kBool},
                                       {"isQuestButtonUpdateDotEnabled", kBool},
                                       {"buildNumber", kI32},
                                       {"isTutorialShown", TypeRef::System(kBoolList)},
                                       {"graphicsQuality", TypeRef::Game(kGraphicsQuality, GAME_LIBRARY)}});
        GlobalSettingsToSave d;
        d.languageId = Get<std::int32_t>(o, 0);
        d.musicVolume = Get<std::int32_t>(o, 1);
        d.soundsVolume = Get<std::int32_t>(o, 2);
        d.rateShownCounter = Get<std::int32_t>(o, 3);
        d.isRated = Get<bool>(o, 4);
        d.isHapticsEnabled = Get<bool>(o, 5);
        d.isMapButtonUpdateDotEnabled = Get<bool>(o, 6);
        d.isOutfitButtonUpdateDotEnabled = Get<bool>(o, 7);
        d.isQuestButtonUpdateDotEnabled = Get<bool>(o, 8);
        d.buildNumber = Get<std::int32_t>(o, 9);
        // Entries past size are spare room and are not read.
        auto [items, size] = ExpectList(doc, doc.Resolve(o.values[10]), kBoolList,
                                        TypeRef::PrimArray(PrimitiveType::Boolean));
        // A new record already holds eight false flags. Without this the stored flags would be
        // appended to them, giving 16 entries, and the length check below would refuse every valid
        // file.
        d.isTutorialShown.clear();
        for (size_t i = 0; i < size; ++i) d.isTutorialShown.push_back(std::get<bool>(items->elements[i]));
        const Object& q = ExpectClass(doc.Resolve(o.values[11]), kGraphicsQuality, GAME_LIBRARY, {{"value__", kI32}});
        // Kept as a plain integer until its range is checked, so the enumeration is never given a
        // value outside Low to High.
        const std::int32_t quality = Get<std::int32_t>(q, 0);
        // Values that index the game's tables: anything else was never written by the game.
        ExpectRange(d.languageId, -1, 11, "languageId");
        ExpectRange(d.musicVolume, 0, 100, "musicVolume");
        ExpectRange(d.soundsVolume, 0, 100, "soundsVolume");
        ExpectRange(quality, 0, 2, "graphicsQuality");
        // The list itself may have any length in the stream, so the fixed number of flags has to
        // be enforced here; an empty list is refused as well.
        if (d.isTutorialShown.size() != 8) throw ShapeError("isTutorialShown: expected 8 entries");
        d.graphicsQuality = static_cast<GlobalSettings::GraphicsQuality>(quality);
        return d;
    });
}

// ---- integer sets ----

nrbf::ObjectPtr SaveCodec<IntSet>::Encode(const IntSet& d) {
    std::vector<Value> elements(d.begin(), d.end());
    // The set type belongs to SYSTEM_CORE, unlike the list and the dictionary, which use the
    // runtime's own library and therefore an empty name.
    ObjectPtr o = nrbf::MakeClass(kIntHashSet, nrbf::SYSTEM_CORE);
    // Equals the entry count, as if each number had been added once.
    o->Add("Version", kI32, static_cast<std::int32_t>(d.size()));
    o->Add("Comparer", TypeRef::System(kIntComparer), Comparer());
    // The bucket count, not the number of entries: four numbers give 7. An empty set gives 0.
    o->Add("Capacity", kI32, HashSize(d.size()));
    o->Add("Elements", TypeRef::PrimArray(PrimitiveType::Int32),
           nrbf::MakePrimitiveArray(PrimitiveType::Int32, std::move(elements)));
    return o;
}

std::optional<IntSet> SaveCodec<IntSet>::Decode(const nrbf::Document& doc, std::string* why) {
    return Guarded<IntSet>(why, [&] {
        const Object& o = ExpectClass(doc.root, kIntHashSet, nrbf::SYSTEM_CORE,
                                      {{"Version", kI32},
                                       {"Comparer", TypeRef::System(kIntComparer)},
                                       {"Capacity", kI32},
                                       {"Elements", TypeRef::PrimArray(PrimitiveType::Int32)}});
        ExpectComparer(doc, o.values[1]);
        // Bounded to 1048576 but otherwise unused: the set is rebuilt from the elements alone, and
        // Version is ignored in the same way.
        ExpectRange(Get<std::int32_t>(o, 2), 0, 1 << 20, "Capacity");
        const Object& a = ExpectPrimitiveArray(doc.Resolve(o.values[3]), PrimitiveType::Int32, "Elements");
        IntSet d;
        // The result of insert is not looked at, so a repeated number is no error here, unlike a
        // repeated key among the achievements.
        for (const auto& e : a.elements) d.insert(std::get<std::int32_t>(e));
        return d;
    });
}

// ---- achievements ----

nrbf::ObjectPtr SaveCodec<AchievementDictionary>::Encode(const AchievementDictionary& d) {
    std::vector<Value> pairs;
    pairs.reserve(d.size());
    for (const auto& [key, value] : d) {
        // A key-value pair is a value type, so it is marked inline and sits in the array itself,
        // while the achievement inside it is an ordinary object.
        ObjectPtr pair = nrbf::MakeClass(kAchievementPair, "", true);
        pair->Add("key", kI32, key);
        pair->Add("value", TypeRef::Game("AchievementData", GAME_LIBRARY), AchievementObject(value));
        pairs.push_back(std::move(pair));
    }
    ObjectPtr o = nrbf::MakeClass(kAchievementDictionary, "");
    o->Add("Version", kI32, static_cast<std::int32_t>(d.size()));
    o->Add("Comparer", TypeRef::System(kIntComparer), Comparer());
    o->Add("HashSize", kI32, HashSize(d.size()));
    // The member's declared type is the array name with "[]", while the array object carries the
    // element type without it; Decode checks both.
    o->Add("KeyValuePairs", TypeRef::System(kAchievementPair + "[]"),
           nrbf::MakeObjectArray(TypeRef::System(kAchievementPair), std::move(pairs)));
    return o;
}

std::optional<AchievementDictionary> SaveCodec<AchievementDictionary>::Decode(const nrbf::Document& doc,
                                                                              std::string* why) {
    return Guarded<AchievementDictionary>(why, [&] {
        const Object& o = ExpectClass(doc.root, kAchievementDictionary, "",
                                      {{"Version", kI32},
                                       {"Comparer", TypeRef::System(kIntComparer)},
                                       {"HashSize", kI32},
                                       {"KeyValuePairs", TypeRef::System(kAchievementPair + "[]")}});
        ExpectComparer(doc, o.values[1]);
        // Only bounded; it need not match the number of pairs, since the dictionary is filled
        // afresh below.
        ExpectRange(Get<std::int32_t>(o, 2), 0, 1 << 20, "HashSize");
        const Object& a = ExpectObjectArray(doc.Resolve(o.values[3]), TypeRef::System(kAchievementPair), "KeyValuePairs");
        AchievementDictionary d;
        for (const auto& e : a.elements) {
            // Resolve returns inline objects as well as referenced ones, so pairs and the
            // achievements inside them are read the same way.
            const Object& pair = ExpectClass(doc.Resolve(e), kAchievementPair, "",
                                             {{"key", kI32}, {"value", TypeRef::Game("AchievementData", GAME_LIBRARY)}});
            const Object& v = ExpectClass(doc.Resolve(pair.values[1]), "AchievementData", GAME_LIBRARY,
                                          {{"id", kI32}, {"progress", kI32}, {"goal", kI32}});
            // The arguments are not in stored order: positions 0, 2, 1 pass id, goal, progress.
            // Passing them as 0, 1, 2 would still compile, because all three are Int32, but would
            // swap goal and progress.
            AchievementData data(Get<std::int32_t>(v, 0), Get<std::int32_t>(v, 2), Get<std::int32_t>(v, 1));
            // emplace keeps the first entry when a key already exists. Checking its result refuses
            // such a file instead of silently losing the second achievement.
            if (!d.emplace(Get<std::int32_t>(pair, 0), data).second) throw ShapeError("a key appears twice");
        }
        return d;
    });
}

}  // namespace sc
