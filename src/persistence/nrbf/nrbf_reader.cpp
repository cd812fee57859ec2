/*
 * Decodes a byte buffer in one forward pass into a Document, or reports the first problem as text.
 * Run checks the header, reads top-level records up to the end record, then finds the root and
 * checks the references. Objects nested in members or elements are read by recursion: FillClass
 * and ReadElements call ReadMemberValue, which calls ReadObjectRecord one level deeper. These
 * methods share the read position, the class shapes seen so far and two running totals that cap
 * how far a small input can expand. A library or class shape has to appear before the record that
 * uses it, while an object may be referenced before it appears.
 */
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "persistence/nrbf/nrbf.h"

namespace sc::nrbf {
namespace {

// Thrown for malformed input and turned into ReadResult::error by Read, so it does not leave this
// code.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Member names and types of a class record, shared by later ClassWithId records.
struct ClassShape {
    std::string className;
    std::string library;
    std::vector<std::string> memberNames;
    // Runs parallel to memberNames: entry i is the type of member i.
    std::vector<TypeRef> memberTypes;
    // Bytes of text every object of this shape holds in memory.
    std::size_t textBytes = 0;
};

// Good for one stream: Run moves the finished document out, and the position and totals are not
// reset.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size, const Limits& limits)
        : _p(data), _n(size), _limits(limits) {}

    Document Run() {
        if (U8() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
            Fail("not a serialization stream (no header record)");
        // Only noted here; the object itself may come anywhere in the stream, so it is looked up
        // after the end record.
        _doc.rootId = I32();
        I32();  // header id
        const std::int32_t major = I32();
        const std::int32_t minor = I32();
        if (major != 1 || minor != 0) Fail("unsupported format version");
        for (;;) {
            const std::uint8_t rec = U8();
            if (rec == static_cast<std::uint8_t>(RecordType::MessageEnd)) break;
            if (rec == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
                ReadLibrary();
                continue;
            }
            ObjectPtr o = ReadObjectRecord(rec, 0);
            if (!o) Fail("a top-level record that is not an object");
        }
        if (_pos != _n) Fail("bytes after the end record");
        auto root = _doc.objects.find(_doc.rootId);
        if (root == _doc.objects.end()) Fail("the root object is missing");
        _doc.root = root->second;
        // Every reference must name an object of this stream.
        for (const auto& [id, o] : _doc.objects) {
            // Done only now because a reference may precede its object. Classes fill values and
            // arrays fill elements, so one of the two loops has nothing to do.
            for (const auto& v : o->values) CheckRef(v);
            for (const auto& v : o->elements) CheckRef(v);
        }
        return std::move(_doc);
    }

private:
    const std::uint8_t* _p;
    std::size_t _n;
    std::size_t _pos = 0;
    Limits _limits;
    Document _doc;
    // Keyed by the id of the object whose record spelled the shape out, which is the id a
    // ClassWithId record gives as its metadata.
    std::map<std::int32_t, std::shared_ptr<ClassShape>> _shapes;
    std::size_t _values = 0;

    std::size_t _textBytes = 0;

    // The total never passes the limit, so the subtraction cannot wrap, and comparing with the
    // remainder avoids an overflowing sum. With the default of 262144 and 262000 spent, 144 more
    // pass and 145 fail.
    void Spend(std::size_t values) {
        if (values > _limits.maxTotalValues - _values) Fail("too many values");
        _values += values;
    }
    // Each object of a shape carries its own copy of the shape's names: a short record that
    // repeats a shape with long names would otherwise expand far beyond the file.
    void SpendText(std::size_t bytes) {
        if (bytes > _limits.maxTotalTextBytes - _textBytes) Fail("too much text");
        _textBytes += bytes;
    }

    // The offset is the current read position, so for a bad byte that was just read it points one
    // past it.
    [[noreturn]] void Fail(const std::string& what) const {
        throw FormatError(what + " at byte " + std::to_string(_pos));
    }
    // Compares with the bytes left instead of adding to _pos, so a huge request cannot overflow.
    // Reads come after this check, which keeps _pos at or below _n.
    void Need(std::size_t bytes) const {
        if (_n - _pos < bytes) throw FormatError("file cut short at byte " + std::to_string(_n));
    }
    std::uint8_t U8() {
        Need(1);
        return _p[_pos++];
    }
    // An unsigned integer, low byte first.
    template <class U>
    U LittleEndian() {
        Need(sizeof(U));
        U u = 0;
        // Built by shifts, so the byte order of the machine does not matter: E8 03 00 00 gives
        // 0x3E8, which is 1000.
        for (std::size_t i = 0; i < sizeof(U); ++i) u |= static_cast<U>(_p[_pos + i]) << (8 * i);
        _pos += sizeof(U);
        return u;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(LittleEndian<std::uint32_t>()); }
    std::int64_t I64() { return static_cast<std::int64_t>(LittleEndian<std::uint64_t>()); }
    // Copies the bit pattern rather than converting the number, so NaN and infinity pass through
    // unchanged.
    float F32() {
        const std::uint32_t u = static_cast<std::uint32_t>(I32());
        float f;
        std::memcpy(&f, &u, 4);
        return f;
    }
    // The length comes first, seven bits per byte with the low group first; a set high bit means
    // another byte follows. AC 02 gives 44 + 2 * 128 = 300. The text is copied as it stands,
    // without checking that it is valid UTF-8.
    std::string Text() {
        std::uint32_t n = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) Fail("bad text length");
            const std::uint8_t b = U8();
            // Four bytes have supplied 28 bits, so the fifth may add three. The test also refuses
            // a continuation bit here, since that makes the byte at least 0x80.
            if (shift == 28 && b > 0x07) Fail("bad text length");  // beyond 31 bits
            n |= static_cast<std::uint32_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
        }
        // Both the limit and the bytes left are checked before the string is allocated.
        if (n > _limits.maxStringBytes) Fail("text too long");
        Need(n);
        std::string s(reinterpret_cast<const char*>(_p + _pos), n);
        _pos += n;
        return s;
    }
    // Turns a signed count from the stream into a size between 0 and max; a negative one fails
    // before the cast could make it huge.
    std::size_t Count(std::int32_t n, std::size_t max, const char* what) const {
        if (n < 0 || static_cast<std::size_t>(n) > max) Fail(std::string("bad ") + what);
        return static_cast<std::size_t>(n);
    }

    // Only a Ref can dangle; other values pass. The message names the id because by now the read
    // position is at the end of the stream and would say nothing.
    void CheckRef(const Value& v) const {
        if (const Ref* r = std::get_if<Ref>(&v))
            if (!_doc.objects.count(r->id))
                throw FormatError("reference to a missing object " + std::to_string(r->id));
    }

    // Each library is charged as one value, so a stream made of library records runs into the same
    // budget as the objects.
    void ReadLibrary() {
        Spend(1);
        const std::int32_t id = I32();
        std::string name = Text();
        if (!_doc.libraries.emplace(id, std::move(name)).second) Fail("library id used twice");
    }

    // The returned reference stays valid while more libraries are read, because inserting into a
    // std::map does not move its entries.
    const std::string& LibraryName(std::int32_t id) const {
        auto it = _doc.libraries.find(id);
        if (it == _doc.libraries.end()) Fail("unknown library id");
        return it->second;
    }

    PrimitiveType Primitive() {
        const std::uint8_t p = U8();
        switch (static_cast<PrimitiveType>(p)) {
            case PrimitiveType::Boolean:
            case PrimitiveType::Int32:
            case PrimitiveType::Int64:
            case PrimitiveType::Single: return static_cast<PrimitiveType>(p);
            default: Fail("unsupported primitive type " + std::to_string(p));
        }
    }
    // Size in the stream, used to check a primitive array against the bytes left before memory is
    // reserved.
    static std::size_t SizeOf(PrimitiveType p) {
        switch (p) {
            case PrimitiveType::Boolean: return 1;
            case PrimitiveType::Int32:
            case PrimitiveType::Single: return 4;
            case PrimitiveType::Int64: return 8;
            case PrimitiveType::None: break;
        }
        return 0;
    }
    Value PrimitiveValue(PrimitiveType p) {
        switch (p) {
            case PrimitiveType::Boolean: {
                const std::uint8_t b = U8();
                if (b > 1) Fail("bad boolean");
                // The comparison makes the variant hold a bool; returning the byte itself would
                // not.
                return b == 1;
            }
            case PrimitiveType::Int32: return I32();
            case PrimitiveType::Int64: return I64();
            case PrimitiveType::Single: return F32();
            case PrimitiveType::None: break;
        }
        Fail("unsupported primitive");
    }

    // Reads what follows a type byte: a primitive kind, a class name, a class name with library
    // id, or nothing. The library id is replaced by its name at once, so the library must already
    // be declared. BinaryArray passes its type byte unchecked, and the default case catches bad
    // ones.
    TypeRef AdditionalInfo(BinaryType kind) {
        TypeRef t;
        t.kind = kind;
        switch (kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: t.primitive = Primitive(); break;
            case BinaryType::SystemClass: t.className = Text(); break;
            case BinaryType::Class:
                t.className = Text();
                t.library = LibraryName(I32());
                break;
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::ObjectArray:
            case BinaryType::StringArray: break;
            default: Fail("bad member type");
        }
        return t;
    }

    // The id must be set before this call. Classes and arrays are registered before their contents
    // are read, so a nested object that repeats the id of its container fails.
    ObjectPtr Register(ObjectPtr o) {
        if (_doc.objects.size() >= _limits.maxObjects) Fail("too many objects");
        if (!_doc.objects.emplace(o->id, o).second) Fail("object id used twice");
        return o;
    }

    // An object record; nullptr for a record that is not one.
    ObjectPtr ReadObjectRecord(std::uint8_t rec, int depth) {
        // Top-level records start at 0 and each nested object adds one, so with the default limit
        // a depth of 32 is read and 33 fails. This bounds the recursion.
        if (depth > _limits.maxNesting) Fail("nested too deep");
        switch (static_cast<RecordType>(rec)) {
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::SystemClassWithMembersAndTypes: return ReadClass(rec, depth);
            case RecordType::ClassWithId: {
                auto o = std::make_shared<Object>();
                o->id = I32();
                const std::int32_t metadataId = I32();
                auto shape = _shapes.find(metadataId);
                if (shape == _shapes.end()) Fail("class record refers to unknown metadata");
                // Reading the members may add shapes to _shapes; the iterator stays valid because
                // std::map insertion does not disturb it.
                Register(o);
                FillClass(*o, *shape->second, depth);
                return o;
            }
            case RecordType::BinaryObjectString: {
                auto o = std::make_shared<Object>();
                o->kind = Object::Kind::String;
                o->id = I32();
                o->text = Text();
                return Register(o);
            }
            case RecordType::ArraySinglePrimitive: {
                auto o = std::make_shared<Object>();
                o->kind = Object::Kind::PrimitiveArray;
                o->id = I32();
                const std::int32_t length = I32();
                o->elementType = TypeRef::Prim(Primitive());
                const std::size_t n = Count(length, _limits.maxArrayLength, "array length");
                // The claimed length must be backed by bytes before space is reserved: 1000 Int64
                // values need 8000 bytes left.
                Need(n * SizeOf(o->elementType.primitive));
                Spend(n);
                Register(o);
                o->elements.reserve(n);
                for (std::size_t i = 0; i < n; ++i) o->elements.push_back(PrimitiveValue(o->elementType.primitive));
                return o;
            }
            case RecordType::BinaryArray: {
                auto o = std::make_shared<Object>();
                o->kind = Object::Kind::ObjectArray;
                o->id = I32();
                if (U8() != 0) Fail("only single-dimensional arrays are supported");
                if (I32() != 1) Fail("only arrays of rank 1 are supported");
                const std::size_t n = Count(I32(), _limits.maxArrayLength, "array length");
                const auto kind = static_cast<BinaryType>(U8());
                // ReadElements expects a record for each entry or run of nulls, so bare primitive
                // values cannot be read this way.
                if (kind == BinaryType::Primitive || kind == BinaryType::PrimitiveArray)
                    Fail("primitive elements in an object array");
                o->elementType = AdditionalInfo(kind);
                Register(o);
                ReadElements(*o, n, depth);
                return o;
            }
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                auto o = std::make_shared<Object>();
                o->kind = Object::Kind::ObjectArray;
                o->id = I32();
                const std::size_t n = Count(I32(), _limits.maxArrayLength, "array length");
                // These two records carry no type byte; the record type itself implies the element
                // type.
                o->elementType.kind = rec == static_cast<std::uint8_t>(RecordType::ArraySingleObject)
                                          ? BinaryType::Object
                                          : BinaryType::String;
                Register(o);
                ReadElements(*o, n, depth);
                return o;
            }
            // Left to the caller, which knows whether the record stood at top level or in a value
            // position and words the error accordingly.
            default: return nullptr;
        }
    }

    // The fields come in a fixed order: id, name, member count, the names, the type bytes, the
    // extra type information, then the library id if there is one.
    ObjectPtr ReadClass(std::uint8_t rec, int depth) {
        auto o = std::make_shared<Object>();
        o->id = I32();
        auto shape = std::make_shared<ClassShape>();
        shape->className = Text();
        const std::size_t count = Count(I32(), _limits.maxMembers, "member count");
        for (std::size_t i = 0; i < count; ++i) shape->memberNames.push_back(Text());
        std::vector<BinaryType> kinds;
        Need(count);
        // A separate pass, because the type bytes of the members stand together before the first
        // piece of extra information.
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t k = U8();
            if (k > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) Fail("bad member type");
            kinds.push_back(static_cast<BinaryType>(k));
        }
        for (std::size_t i = 0; i < count; ++i) shape->memberTypes.push_back(AdditionalInfo(kinds[i]));
        // A system class has no library id in its record, and its library stays empty.
        if (rec == static_cast<std::uint8_t>(RecordType::ClassWithMembersAndTypes))
            shape->library = LibraryName(I32());
        // Summed once per shape; FillClass charges it again for each object that copies the shape.
        shape->textBytes = shape->className.size() + shape->library.size();
        for (const auto& n : shape->memberNames) shape->textBytes += n.size();
        for (const auto& t : shape->memberTypes) shape->textBytes += t.className.size() + t.library.size();
        // Stored before the members are read, so an object nested in them can already reuse this
        // shape through ClassWithId.
        if (!_shapes.emplace(o->id, shape).second) Fail("object id used twice");
        Register(o);
        FillClass(*o, *shape, depth);
        return o;
    }

    // Both budgets are charged before anything is copied. The declared type decides only whether
    // bare bytes or a record comes next; which record arrives is not compared with it.
    void FillClass(Object& o, const ClassShape& shape, int depth) {
        Spend(shape.memberTypes.size());
        SpendText(shape.textBytes);
        o.kind = Object::Kind::Class;
        o.className = shape.className;
        o.library = shape.library;
        o.memberNames = shape.memberNames;
        o.memberTypes = shape.memberTypes;
        o.values.reserve(shape.memberTypes.size());
        for (const auto& t : shape.memberTypes) {
            if (t.kind == BinaryType::Primitive)
                o.values.push_back(PrimitiveValue(t.primitive));
            else
                o.values.push_back(ReadMemberValue(depth, nullptr));
        }
    }

    // A value record in member or element position. nullRun receives the length of a run of
    // nulls when one is allowed there.
    Value ReadMemberValue(int depth, std::size_t* nullRun) {
        std::uint8_t rec = U8();
        // A library may be declared just before the value that needs it, as Writer does for an
        // inline class, so such records are consumed until the value itself appears.
        while (rec == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
            ReadLibrary();
            rec = U8();
        }
        switch (static_cast<RecordType>(rec)) {
            // Kept as an id because the object may not have been read yet; Document::Resolve looks
            // it up later.
            case RecordType::MemberReference: return Ref{I32()};
            case RecordType::ObjectNull: return std::monostate{};
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                if (!nullRun) Fail("a run of nulls outside an array");
                const std::size_t n = rec == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256)
                                          ? U8()
                                          : Count(I32(), _limits.maxArrayLength, "null count");
                // ReadElements takes a run of 0 to mean a single value, so an empty run would add
                // a null that the stream does not hold.
                if (n == 0) Fail("empty run of nulls");
                *nullRun = n;
                return std::monostate{};
            }
            // This value carries its own type byte, so it does not depend on the declared type of
            // the member.
            case RecordType::MemberPrimitiveTyped: {
                const PrimitiveType p = Primitive();
                return PrimitiveValue(p);
            }
            default: break;
        }
        // The nested object is held directly by the value and is also registered under its id, so
        // references elsewhere can reach it.
        ObjectPtr o = ReadObjectRecord(rec, depth + 1);
        if (!o) Fail("unexpected record " + std::to_string(rec));
        return o;
    }

    void ReadElements(Object& o, std::size_t n, int depth) {
        // Charges the full length up front, so runs of nulls need no charge of their own.
        Spend(n);
        // A record takes at least one byte, so reserving beyond the bytes left would trust a
        // length the stream may not back. Runs of nulls can still exceed this, and the vector then
        // grows.
        o.elements.reserve(std::min<std::size_t>(n, _n - _pos));
        while (o.elements.size() < n) {
            std::size_t run = 0;
            Value v = ReadMemberValue(depth, &run);
            if (run > 0) {
                // A run must fit in what is left: with 10 entries and 7 filled, 3 nulls are
                // accepted and 4 fail.
                if (run > n - o.elements.size()) Fail("more nulls than array entries");
                o.elements.insert(o.elements.end(), run, std::monostate{});
            } else {
                o.elements.push_back(std::move(v));
            }
        }
    }
};

}  // namespace

// Either document is set or error is filled. An empty buffer fails on its first byte with "file
// cut short at byte 0".
ReadResult Read(const std::uint8_t* data, std::size_t size, const Limits& limits) {
    ReadResult result;
    try {
        result.document = Reader(data, size, limits).Run();
    } catch (const FormatError& e) {
        result.error = e.what();
    } catch (const std::bad_alloc&) {
        result.error = "out of memory";
    }
    return result;
}

}  // namespace sc::nrbf
