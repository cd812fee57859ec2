/*
 * Walks a decoded object graph from its root and turns it into ordered JSON. Object, Expand and
 * Value call one another: Object chooses between a full expansion and a short reference, Expand
 * lays out members or items, and Value converts each of them, going back to Object for whatever is
 * not a plain value. The set of expanded objects and the depth counter are shared by the whole
 * walk, so one Dumper serves one document.
 */
#include "persistence/nrbf/nrbf_json.h"

#include <cmath>
#include <set>

namespace sc::nrbf {
namespace {

using Json = nlohmann::ordered_json;

std::string TypeText(const TypeRef& t) {
    switch (t.kind) {
        case BinaryType::Primitive: return PrimitiveName(t.primitive);
        case BinaryType::PrimitiveArray: return std::string(PrimitiveName(t.primitive)) + "[]";
        case BinaryType::SystemClass: return t.className;
        case BinaryType::Class: return t.className + ", " + t.library;
        case BinaryType::String: return "String";
        case BinaryType::Object: return "Object";
        case BinaryType::ObjectArray: return "Object[]";
        case BinaryType::StringArray: return "String[]";
    }
    return "?";
}

class Dumper {
public:
    explicit Dumper(const Document& doc) : _doc(doc) {}

    Json Value(const nrbf::Value& v) {
        if (std::holds_alternative<std::monostate>(v)) return nullptr;
        if (const bool* b = std::get_if<bool>(&v)) return *b;
        if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
        if (const auto* l = std::get_if<std::int64_t>(&v)) return *l;
        if (const float* f = std::get_if<float>(&v)) {
            // JSON has no infinity or NaN and the library would print null for them, so such a
            // float is kept as text, for example "inf".
            if (!std::isfinite(*f)) return std::to_string(*f);
            return *f;
        }
        if (const auto* s = std::get_if<std::string>(&v)) return *s;
        return Object(_doc.Resolve(v));
    }

    Json Object(const ObjectPtr& o) {
        if (!o) return nullptr;
        // Chains of references can be as long as the file allows; the dump stops expanding
        // deep down rather than running out of stack.
        if (_depth >= MAX_DEPTH || _expanded.count(o.get())) return Json{{"$ref", o->id}};
        // Marked before its members are visited, so an object that reaches itself ends as a
        // reference instead of recursing. An object cut off by depth is not marked and can still
        // be expanded if it is met again nearer the root.
        _expanded.insert(o.get());
        ++_depth;
        Json j = Expand(o);
        --_depth;
        return j;
    }

    Json Expand(const ObjectPtr& o) {
        Json j;
        switch (o->kind) {
            case Object::Kind::Class: {
                j["record"] = o->className;
                if (!o->library.empty()) j["library"] = o->library;
                j["id"] = o->id;
                Json members = Json::object();
                for (size_t i = 0; i < o->memberNames.size(); ++i) {
                    Json m;
                    m["type"] = TypeText(o->memberTypes[i]);
                    m["value"] = Value(o->values[i]);
                    members[o->memberNames[i]] = std::move(m);
                }
                j["members"] = std::move(members);
                break;
            }
            case Object::Kind::PrimitiveArray:
            case Object::Kind::ObjectArray: {
                j["array"] = TypeText(o->elementType);
                j["id"] = o->id;
                Json items = Json::array();
                for (const auto& e : o->elements) items.push_back(Value(e));
                j["items"] = std::move(items);
                break;
            }
            // A string object becomes bare text, with no id or record around it.
            case Object::Kind::String: return o->text;
        }
        return j;
    }

private:
    static constexpr int MAX_DEPTH = 64;
    const Document& _doc;
    int _depth = 0;
    std::set<const nrbf::Object*> _expanded;
};

}  // namespace

nlohmann::ordered_json ToJson(const Document& doc) {
    Dumper d(doc);
    Json j;
    Json libs = Json::object();
    // JSON keys must be text, so library 2 is listed under "2".
    for (const auto& [id, name] : doc.libraries) libs[std::to_string(id)] = name;
    j["libraries"] = std::move(libs);
    j["root"] = d.Object(doc.root);
    return j;
}

}  // namespace sc::nrbf
