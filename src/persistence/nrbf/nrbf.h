#pragma once
// The binary object-graph form of the save files (MS-NRBF): a small in-memory model of the
// records we write, a writer, and a strict reader that builds the same model from bytes. The
// reader never creates game objects; the save codecs check each file's exact shape on top.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace sc::nrbf {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// Only the primitive kinds the game stores are supported.
enum class PrimitiveType : std::uint8_t {
    None = 0,
    Boolean = 1,
    Int32 = 8,
    Int64 = 9,
    Single = 11,
};

// The declared type of a member or of array elements. For SystemClass and Class the class
// name; for Class also the library name (not its id: ids are a detail of one stream).
struct TypeRef {
    BinaryType kind = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
    std::string className;                          // SystemClass and Class
    std::string library;                            // Class

    static TypeRef Prim(PrimitiveType p) { return {BinaryType::Primitive, p, {}, {}}; }
    static TypeRef PrimArray(PrimitiveType p) { return {BinaryType::PrimitiveArray, p, {}, {}}; }
    static TypeRef System(std::string name) { return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), {}}; }
    static TypeRef Game(std::string name, std::string lib) {
        return {BinaryType::Class, PrimitiveType::None, std::move(name), std::move(lib)};
    }
    bool operator==(const TypeRef&) const = default;
};

struct Object;
using ObjectPtr = std::shared_ptr<Object>;

// A reference to an object by its id in the stream (reader side only).
struct Ref {
    std::int32_t id = 0;
    bool operator==(const Ref&) const = default;
};

using Value = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, std::string, ObjectPtr, Ref>;

struct Object {
    enum class Kind { Class, PrimitiveArray, ObjectArray, String };
    Kind kind = Kind::Class;
    std::int32_t id = 0;  // assigned by the writer, taken from the stream by the reader

    // Class: name, library ("" for the runtime's own library), members.
    std::string className;
    std::string library;
    std::vector<std::string> memberNames;
    std::vector<TypeRef> memberTypes;
    std::vector<Value> values;
    // Written in place rather than by reference (value types: enumerations, key-value pairs).
    bool isInline = false;

    // Arrays: element type and elements (primitive arrays hold primitive values).
    TypeRef elementType;
    std::vector<Value> elements;

    // String object.
    std::string text;

    void Add(std::string name, TypeRef type, Value value) {
        memberNames.push_back(std::move(name));
        memberTypes.push_back(std::move(type));
        values.push_back(std::move(value));
    }
    int MemberIndex(const std::string& name) const;
};

ObjectPtr MakeClass(std::string name, std::string library, bool isInline = false);
ObjectPtr MakePrimitiveArray(PrimitiveType type, std::vector<Value> elements);
ObjectPtr MakeObjectArray(TypeRef elementType, std::vector<Value> elements);

// One decoded stream.
struct Document {
    std::int32_t rootId = 0;
    ObjectPtr root;
    std::map<std::int32_t, ObjectPtr> objects;
    std::map<std::int32_t, std::string> libraries;

    // The object a member value stands for: an inline object, a resolved reference, or null.
    ObjectPtr Resolve(const Value& v) const;
};

// Bounds of the reader; the save files are a few kilobytes.
struct Limits {
    std::size_t maxObjects = 65536;
    std::size_t maxArrayLength = 65536;
    std::size_t maxMembers = 1024;
    std::size_t maxStringBytes = 65536;
    // Member values and array entries of the whole stream together: runs of nulls and
    // repeated class records are a few bytes each but expand in memory.
    std::size_t maxTotalValues = 1 << 18;
    // Names and texts held by the decoded objects together, copies of repeated shapes included.
    std::size_t maxTotalTextBytes = 1 << 22;
    int maxNesting = 32;
};

// The stream for a root object: header, libraries, the root record, the referenced objects in
// the order they were first met, and the end record.
std::vector<std::uint8_t> Write(const ObjectPtr& root);

struct ReadResult {
    std::optional<Document> document;
    std::string error;  // what was wrong, with the byte offset, when document is empty
};
ReadResult Read(const std::uint8_t* data, std::size_t size, const Limits& limits = {});
inline ReadResult Read(const std::vector<std::uint8_t>& bytes, const Limits& limits = {}) {
    return Read(bytes.data(), bytes.size(), limits);
}

// Library and type names of the runtime types the game's files carry.
extern const char* const MSCORLIB;
extern const char* const SYSTEM_CORE;
// "[[System.Int32, mscorlib, ...]]"-style generic argument text.
std::string GenericArgument(const std::string& typeName, const std::string& library);

const char* PrimitiveName(PrimitiveType p);

}  // namespace sc::nrbf
