/*
 * Turns an object graph into the byte stream and supplies the helpers that build and query the
 * model. Writer::Run emits the header, then takes objects from a queue until it is empty; writing
 * one object emits references to others and queues those not met before. Inline objects are
 * instead written inside their owner. The ids, declared libraries and known class shapes live for
 * one stream, and a library record has to go out before the record that names it.
 */
#include <cstring>
#include <deque>
#include <stdexcept>
#include <unordered_map>

#include "persistence/nrbf/nrbf.h"

namespace sc::nrbf {

const char* const MSCORLIB = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
const char* const SYSTEM_CORE = "System.Core, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// Gives one bracketed argument, "[T, L]" for the type T in library L; the outer brackets of a
// generic name are not added here.
std::string GenericArgument(const std::string& typeName, const std::string& library) {
    return "[" + typeName + ", " + library + "]";
}

const char* PrimitiveName(PrimitiveType p) {
    switch (p) {
        case PrimitiveType::Boolean: return "Boolean";
        case PrimitiveType::Int32: return "Int32";
        case PrimitiveType::Int64: return "Int64";
        case PrimitiveType::Single: return "Single";
        case PrimitiveType::None: break;
    }
    return "None";
}

// Finds the first member with exactly this name, or gives -1, so the result must be checked before
// it is used as an index.
int Object::MemberIndex(const std::string& name) const {
    for (size_t i = 0; i < memberNames.size(); ++i)
        if (memberNames[i] == name) return static_cast<int>(i);
    return -1;
}

// The object starts without members; Add appends them in the order they will be written. An empty
// library makes Writer emit a system class record.
ObjectPtr MakeClass(std::string name, std::string library, bool isInline) {
    auto o = std::make_shared<Object>();
    o->kind = Object::Kind::Class;
    o->className = std::move(name);
    o->library = std::move(library);
    o->isInline = isInline;
    return o;
}

namespace {
ObjectPtr MakeArray(Object::Kind kind, TypeRef elementType, std::vector<Value> elements) {
    auto o = std::make_shared<Object>();
    o->kind = kind;
    o->elementType = std::move(elementType);
    o->elements = std::move(elements);
    return o;
}
}  // namespace

// Each value must hold exactly the C++ type that matches the element type: an Int64 array needs
// std::int64_t, not a plain int. A mismatch is not noticed here and throws when the array is
// written.
ObjectPtr MakePrimitiveArray(PrimitiveType type, std::vector<Value> elements) {
    return MakeArray(Object::Kind::PrimitiveArray, TypeRef::Prim(type), std::move(elements));
}

ObjectPtr MakeObjectArray(TypeRef elementType, std::vector<Value> elements) {
    return MakeArray(Object::Kind::ObjectArray, std::move(elementType), std::move(elements));
}

namespace {

// Good for one stream, as ids, libraries and shapes carry over from one object to the next and are
// never reset.
class Writer {
public:
    std::vector<std::uint8_t> Run(const ObjectPtr& root) {
        if (!root || root->kind != Object::Kind::Class) throw std::logic_error("root must be a class object");
        // Taken first because the header holds it, so the root gets id 1. This also marks the root
        // as met, so a member pointing back to it does not queue it again.
        const std::int32_t rootId = IdOf(root.get());
        U8(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
        I32(rootId);
        I32(-1);  // header id
        I32(1);   // major version
        I32(0);   // minor version
        _queue.push_back(root.get());
        // Referenced objects wait in the queue instead of being written by recursion, so a long
        // chain of references does not deepen the call stack.
        while (!_queue.empty()) {
            const Object* next = _queue.front();
            _queue.pop_front();
            WriteObject(*next);
        }
        U8(static_cast<std::uint8_t>(RecordType::MessageEnd));
        return std::move(_out);
    }

private:
    std::vector<std::uint8_t> _out;
    // One counter numbers both objects and libraries. A root from a library takes 1, the library
    // 2, and, if no other library is needed, the first referenced object 3.
    std::int32_t _nextId = 1;
    // Keyed by address: an object shared by two owners is written once, while two equal objects
    // are written separately.
    std::unordered_map<const Object*, std::int32_t> _ids;
    std::map<std::string, std::int32_t> _libraries;
    // Class shape -> id of the first object written with it, for ClassWithId records.
    std::map<std::string, std::int32_t> _shapes;
    std::deque<const Object*> _queue;

    // Asking for an id also records the object as met, which WriteReferenceOrInline relies on.
    std::int32_t IdOf(const Object* o) {
        auto it = _ids.find(o);
        if (it != _ids.end()) return it->second;
        const std::int32_t id = _nextId++;
        _ids.emplace(o, id);
        return id;
    }

    void U8(std::uint8_t v) { _out.push_back(v); }
    // An unsigned integer, low byte first.
    template <class U>
    void LittleEndian(U u) {
        for (std::size_t i = 0; i < sizeof(U); ++i) _out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    void I32(std::int32_t v) { LittleEndian(static_cast<std::uint32_t>(v)); }
    void I64(std::int64_t v) { LittleEndian(static_cast<std::uint64_t>(v)); }
    // Stores the bit pattern of the float, the inverse of the reader's F32.
    void F32(float v) {
        std::uint32_t u;
        std::memcpy(&u, &v, 4);
        I32(static_cast<std::int32_t>(u));
    }
    // Length-prefixed UTF-8 text: the length in 7-bit groups, low group first.
    void Text(const std::string& s) {
        // For 300 characters the low seven bits are 44, sent as AC with the continuation bit, then
        // 02. The loop runs at least once, so an empty text still writes its zero length.
        std::uint32_t n = static_cast<std::uint32_t>(s.size());
        do {
            std::uint8_t b = n & 0x7f;
            n >>= 7;
            if (n) b |= 0x80;
            U8(b);
        } while (n);
        _out.insert(_out.end(), s.begin(), s.end());
    }

    // Writes the library record on first use, straight into the output. It must therefore be
    // called between records, never after another record has begun.
    std::int32_t Library(const std::string& name) {
        auto it = _libraries.find(name);
        if (it != _libraries.end()) return it->second;
        const std::int32_t id = _nextId++;
        _libraries.emplace(name, id);
        U8(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
        I32(id);
        Text(name);
        return id;
    }

    // Library records must precede the first record that names their id.
    void DeclareLibrariesOf(const TypeRef& t) {
        if (t.kind == BinaryType::Class) Library(t.library);
    }

    // std::get throws if the value holds another type than the declared one; nothing is converted.
    void Primitive(PrimitiveType p, const Value& v) {
        switch (p) {
            case PrimitiveType::Boolean: U8(std::get<bool>(v) ? 1 : 0); return;
            case PrimitiveType::Int32: I32(std::get<std::int32_t>(v)); return;
            case PrimitiveType::Int64: I64(std::get<std::int64_t>(v)); return;
            case PrimitiveType::Single: F32(std::get<float>(v)); return;
            case PrimitiveType::None: break;
        }
        throw std::logic_error("unsupported primitive");
    }

    void AdditionalInfo(const TypeRef& t) {
        switch (t.kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: U8(static_cast<std::uint8_t>(t.primitive)); break;
            case BinaryType::SystemClass: Text(t.className); break;
            case BinaryType::Class:
                Text(t.className);
                // The lookup throws if the library was not declared, so DeclareLibrariesOf has to
                // run before the record starts.
                I32(_libraries.at(t.library));
                break;
            default: break;
        }
    }

    // Covers names, types and their order, because a ClassWithId record repeats none of them. The
    // separators keep neighbouring fields apart, so "ab" with "c" differs from "a" with "bc".
    static std::string ShapeKey(const Object& o) {
        std::string key = o.className + '\n' + o.library;
        for (size_t i = 0; i < o.memberNames.size(); ++i) {
            const TypeRef& t = o.memberTypes[i];
            key += '\n' + o.memberNames[i] + '\t' + std::to_string(static_cast<int>(t.kind)) + '\t' +
                   std::to_string(static_cast<int>(t.primitive)) + '\t' + t.className + '\t' + t.library;
        }
        return key;
    }

    void WriteObject(const Object& o) {
        switch (o.kind) {
            case Object::Kind::Class: WriteClass(o); return;
            case Object::Kind::PrimitiveArray: WritePrimitiveArray(o); return;
            case Object::Kind::ObjectArray: WriteObjectArray(o); return;
            case Object::Kind::String:
                U8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
                I32(IdOf(&o));
                Text(o.text);
                return;
        }
    }

    void WriteClass(const Object& o) {
        const std::int32_t id = IdOf(&o);
        const std::string key = ShapeKey(o);
        auto shape = _shapes.find(key);
        if (shape != _shapes.end()) {
            U8(static_cast<std::uint8_t>(RecordType::ClassWithId));
            I32(id);
            I32(shape->second);
        } else {
            // Recorded before the values are written, so an inline member of the same shape can
            // already use the short record. Reader stores its shapes at the same point.
            _shapes.emplace(key, id);
            const bool isSystem = o.library.empty();
            std::int32_t libraryId = 0;
            // The libraries of the class and of its members go out before the first byte of the
            // class record, since Library writes directly to the output.
            if (!isSystem) libraryId = Library(o.library);
            for (const auto& t : o.memberTypes) DeclareLibrariesOf(t);
            U8(static_cast<std::uint8_t>(isSystem ? RecordType::SystemClassWithMembersAndTypes
                                                  : RecordType::ClassWithMembersAndTypes));
            I32(id);
            Text(o.className);
            I32(static_cast<std::int32_t>(o.memberNames.size()));
            for (const auto& n : o.memberNames) Text(n);
            for (const auto& t : o.memberTypes) U8(static_cast<std::uint8_t>(t.kind));
            for (const auto& t : o.memberTypes) AdditionalInfo(t);
            if (!isSystem) I32(libraryId);
        }
        // Values follow in member order. A primitive is written as bare bytes, as its type is
        // already in the shape; other values get a record of their own.
        for (size_t i = 0; i < o.values.size(); ++i) {
            const TypeRef& t = o.memberTypes[i];
            if (t.kind == BinaryType::Primitive)
                Primitive(t.primitive, o.values[i]);
            else
                WriteReferenceOrInline(o.values[i]);
        }
    }

    void WriteReferenceOrInline(const Value& v) {
        const ObjectPtr* p = std::get_if<ObjectPtr>(&v);
        // A null pointer and a value that holds no object pointer both become a single null
        // record.
        if (!p || !*p) {
            U8(static_cast<std::uint8_t>(RecordType::ObjectNull));
            return;
        }
        // An inline object may have only one place in the graph. A second would write it again
        // under the same id, which Reader rejects.
        if ((*p)->isInline) {
            WriteObject(**p);
            return;
        }
        // Must be asked before IdOf, which enters the object into _ids; in the other order no
        // referenced object would ever be queued.
        const bool seen = _ids.count(p->get()) > 0;
        U8(static_cast<std::uint8_t>(RecordType::MemberReference));
        I32(IdOf(p->get()));
        if (!seen) _queue.push_back(p->get());
    }

    void WritePrimitiveArray(const Object& o) {
        U8(static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive));
        I32(IdOf(&o));
        I32(static_cast<std::int32_t>(o.elements.size()));
        U8(static_cast<std::uint8_t>(o.elementType.primitive));
        for (const auto& e : o.elements) Primitive(o.elementType.primitive, e);
    }

    void WriteObjectArray(const Object& o) {
        // Comes before the array's record byte because it may write a library record.
        DeclareLibrariesOf(o.elementType);
        U8(static_cast<std::uint8_t>(RecordType::BinaryArray));
        I32(IdOf(&o));
        U8(0);  // single-dimensional, zero-based
        I32(1);  // rank
        I32(static_cast<std::int32_t>(o.elements.size()));
        U8(static_cast<std::uint8_t>(o.elementType.kind));
        AdditionalInfo(o.elementType);
        size_t i = 0;
        while (i < o.elements.size()) {
            const ObjectPtr* p = std::get_if<ObjectPtr>(&o.elements[i]);
            if (p && *p) {
                WriteReferenceOrInline(o.elements[i]);
                ++i;
                continue;
            }
            // Counts neighbouring nulls so that they share one record.
            size_t run = 0;
            while (i + run < o.elements.size()) {
                const ObjectPtr* q = std::get_if<ObjectPtr>(&o.elements[i + run]);
                if (q && *q) break;
                ++run;
            }
            // One null takes one byte, 2 to 255 take two bytes, and longer runs take five. A run
            // of 256 no longer fits the one-byte count and needs the long form.
            if (run == 1) {
                U8(static_cast<std::uint8_t>(RecordType::ObjectNull));
            } else if (run < 256) {
                U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
                U8(static_cast<std::uint8_t>(run));
            } else {
                U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
                I32(static_cast<std::int32_t>(run));
            }
            i += run;
        }
    }
};

}  // namespace

std::vector<std::uint8_t> Write(const ObjectPtr& root) { return Writer().Run(root); }

// A missing id, a null and a plain value such as a number all give null, so a caller that must
// tell them apart has to look at the value itself.
ObjectPtr Document::Resolve(const Value& v) const {
    if (const ObjectPtr* p = std::get_if<ObjectPtr>(&v)) return *p;
    if (const Ref* r = std::get_if<Ref>(&v)) {
        auto it = objects.find(r->id);
        return it == objects.end() ? nullptr : it->second;
    }
    return nullptr;
}

}  // namespace sc::nrbf
