/*
 * Turns skeleton JSON text into a SkeletonData, checking each value on the way in and giving up at
 * the first problem. LoadSkeletonFile reads the bytes and passes them to ParseSkeletonJson, which
 * parses them and runs a Reader over the tree. The Reader fills the shared SkeletonData section by
 * section, and later sections look up names in what earlier ones stored, so the order of sections
 * matters. Problems travel as exceptions from the small helpers up to ParseSkeletonJson, which
 * logs one line and returns nullptr, so callers get a complete skeleton or none.
 */
#include "platform/skeleton/skeleton_json.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/skeleton/animation.h"

namespace sc {

namespace {

using json = nlohmann::json;

// 32 shifted left by 20 is 33,554,432 bytes. LoadSkeletonFile applies the limit before it
// allocates the text, and ParseSkeletonJson applies it again for callers that bring their own
// text.
constexpr std::size_t MAX_FILE_BYTES = 32u << 20;
constexpr std::size_t MAX_BONES = 1000;
constexpr std::size_t MAX_SLOTS = 1000;
// Triangles are stored as 16-bit indices. With at most 65535 vertices the highest index is 65534,
// which still fits; raising this limit needs a wider index type in MeshAttachment.
constexpr std::size_t MAX_VERTICES = 65535;
// Counted separately for each timeline and for each animation's event list, so it does not bound
// the total for a file.
constexpr std::size_t MAX_KEYS = 100000;

// Carries a problem found in the content, as opposed to one the JSON library reports;
// ParseSkeletonJson catches both kinds.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Being noreturn, it lets callers use a value straight after the check that guards it, and lets
// ReadAttachment end without a return statement.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw FormatError(where.empty() ? what : where + ": " + what);
}

// Treats an explicit null like a missing key, so optional values fall back to their defaults in
// both cases. The pointer refers into the parsed tree and is valid only while that tree lives.
const json* Member(const json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() || it->is_null() ? nullptr : &*it;
}

// The fallback covers an absent value only: one of the wrong type fails instead of being replaced.
// The 1e9 limit also guarantees that the narrowing to float stays in range.
float Number(const json& obj, const char* key, float fallback, const std::string& where) {
    const json* v = Member(obj, key);
    if (!v) return fallback;
    if (!v->is_number()) Fail(where, std::string("'") + key + "' must be a number");
    double d = v->get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 1e9) Fail(where, std::string("'") + key + "' is out of range");
    return static_cast<float>(d);
}

// An explicit empty text is returned as it is and does not trigger the fallback. This matters for
// 'path', where empty and absent mean different things.
std::string String(const json& obj, const char* key, const std::string& fallback, const std::string& where) {
    const json* v = Member(obj, key);
    if (!v) return fallback;
    if (!v->is_string()) Fail(where, std::string("'") + key + "' must be a text");
    return v->get<std::string>();
}

// Returns its argument, so a check can wrap a value on its way into another call. Array works the
// same way for lists.
const json& Object(const json& v, const std::string& where) {
    if (!v.is_object()) Fail(where, "must be an object");
    return v;
}

const json& Array(const json& v, const std::string& where) {
    if (!v.is_array()) Fail(where, "must be a list");
    return v;
}

// Gives -1 for a character that is not a hex digit, which ParseColor tests before it combines two
// digits into a byte.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads two digits per channel, with an optional leading '#'. For \"ff8800\" the loop runs three
// times and gives 255/255 = 1, 136/255 = about 0.533 and 0; alpha keeps its initial 1. Eight
// digits set alpha as well.
ColorRgba ParseColor(const json& v, const std::string& where) {
    if (!v.is_string()) Fail(where, "a colour must be a text like \"ff8800ff\"");
    std::string s = v.get<std::string>();
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6 && s.size() != 8) Fail(where, "a colour must have 6 or 8 hex digits");
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < s.size() / 2; ++i) {
        int hi = HexDigit(s[i * 2]), lo = HexDigit(s[i * 2 + 1]);
        if (hi < 0 || lo < 0) Fail(where, "a colour must have 6 or 8 hex digits");
        c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {c[0], c[1], c[2], c[3]};
}

// A missing colour becomes opaque white, the neutral value when colours are multiplied.
ColorRgba Color(const json& obj, const char* key, const std::string& where) {
    const json* v = Member(obj, key);
    return v ? ParseColor(*v, where) : ColorRgba{};
}

// A default Curve stands for linear, so a key without 'curve' and one that says \"linear\" give
// the same result.
Curve ParseCurve(const json& key, const std::string& where) {
    Curve c;
    const json* v = Member(key, "curve");
    if (!v) return c;
    if (v->is_string()) {
        std::string s = v->get<std::string>();
        if (s == "linear") return c;
        if (s == "stepped") {
            c.kind = Curve::Kind::Stepped;
            return c;
        }
        Fail(where, "unknown curve '" + s + "' (linear, stepped or four numbers)");
    }
    if (!v->is_array() || v->size() != 4) Fail(where, "a curve is \"linear\", \"stepped\" or four numbers");
    float p[4];
    for (int i = 0; i < 4; ++i) {
        if (!(*v)[i].is_number()) Fail(where, "curve values must be numbers");
        p[i] = static_cast<float>((*v)[i].get<double>());
        if (!std::isfinite(p[i])) Fail(where, "curve values must be finite");
    }
    c.kind = Curve::Kind::Bezier;
    // Control x values outside [0, 1] would make time run backwards.
    c.cx1 = std::clamp(p[0], 0.0f, 1.0f);
    // The y values are not clamped, so a curve may overshoot its end values. For [0.25, 0, 1.3,
    // 1.2] the second x becomes 1 while the second y stays 1.2.
    c.cy1 = p[1];
    c.cx2 = std::clamp(p[2], 0.0f, 1.0f);
    c.cy2 = p[3];
    // Has to follow the four assignments: it takes no arguments and can work only from the values
    // already in the curve.
    c.Prepare();
    return c;
}

// Makes one pass over one file. Indices come from the current sizes of the lists in the
// SkeletonData, so it expects to start with an empty one.
class Reader {
public:
    explicit Reader(std::shared_ptr<SkeletonData> data) : _d(std::move(data)) {}

    // Bones come before slots because a slot stores a bone index, and slots before skins because a
    // skin stores slot indices. Moving a section up makes its name lookups fail on valid files.
    void Read(const json& root) {
        Object(root, "file");
        if (const json* h = Member(root, "skeleton")) ReadHeader(Object(*h, "skeleton"));
        if (const json* b = Member(root, "bones")) ReadBones(Array(*b, "bones"));
        if (_d->bones.empty()) Fail("bones", "a skeleton needs at least one bone");
        if (const json* s = Member(root, "slots")) ReadSlots(Array(*s, "slots"));
        // The header is read before any slot exists, so its separator names can be checked only
        // here.
        for (const auto& name : _d->separatorSlots)
            if (_d->FindSlot(name) < 0) Fail("skeleton.separatorSlots", "unknown slot '" + name + "'");
        if (const json* s = Member(root, "skins")) ReadSkins(Object(*s, "skins"));
        for (const auto& slot : _d->slots) {
            // The setup attachment must exist somewhere (skins may add their own of that name).
            if (slot.attachmentName.empty()) continue;
            // One skin that has the attachment is enough; the others may lack it.
            bool found = false;
            for (const auto& skin : _d->skins) found = found || skin->GetAttachment(slot.index, slot.attachmentName);
            if (!found)
                Fail("slots." + slot.name, "setup attachment '" + slot.attachmentName + "' is in no skin");
        }
        // Events and skins must be complete before animations: an event key keeps a pointer into
        // the events list, and attachment keys are checked against the skins. Nothing may be added
        // to the events list after this step.
        if (const json* e = Member(root, "events")) ReadEvents(Object(*e, "events"));
        if (const json* a = Member(root, "animations")) ReadAnimations(Object(*a, "animations"));
        // Comes last because each mix names two animations that must already be loaded.
        if (const json* m = Member(root, "mixes")) ReadMixes(Array(*m, "mixes"));
    }

private:
    void ReadHeader(const json& h) {
        // The fallback is the name ParseSkeletonJson derived from the file name, so the header
        // overrides it only when it gives one.
        _d->name = String(h, "name", _d->name, "skeleton");
        _d->defaultMix = Number(h, "defaultMix", 0.2f, "skeleton");
        if (_d->defaultMix < 0) Fail("skeleton", "'defaultMix' must not be negative");
        if (const json* s = Member(h, "separatorSlots")) {
            for (const auto& v : Array(*s, "skeleton.separatorSlots")) {
                if (!v.is_string()) Fail("skeleton.separatorSlots", "slot names must be texts");
                _d->separatorSlots.push_back(v.get<std::string>());
            }
        }
    }

    // A parent is looked up among the bones already stored, so its index is lower than its
    // child's. That rules out cycles, including a bone that names itself, and lets one forward
    // pass meet parents before children. A bone without a parent keeps -1, and several roots are
    // accepted.
    void ReadBones(const json& bones) {
        if (bones.size() > MAX_BONES) Fail("bones", "too many bones");
        for (const auto& b : bones) {
            // Errors refer to the list position until the name is known, then to the name.
            std::string where = "bones[" + std::to_string(_d->bones.size()) + "]";
            Object(b, where);
            BoneData bd;
            // Taken before the push_back, so a bone's index equals its position in the list.
            // Parents, slots, timelines and mesh weights all refer to bones by this number.
            bd.index = static_cast<int>(_d->bones.size());
            bd.name = String(b, "name", "", where);
            if (bd.name.empty()) Fail(where, "a bone needs a 'name'");
            where = "bone '" + bd.name + "'";
            if (_d->FindBone(bd.name) >= 0) Fail(where, "the name is used twice");
            std::string parent = String(b, "parent", "", where);
            if (!parent.empty()) {
                bd.parent = _d->FindBone(parent);
                if (bd.parent < 0) Fail(where, "parent '" + parent + "' must be listed before it");
            }
            bd.x = Number(b, "x", 0, where);
            bd.y = Number(b, "y", 0, where);
            bd.rotation = Number(b, "rotation", 0, where);
            bd.scaleX = Number(b, "scaleX", 1, where);
            bd.scaleY = Number(b, "scaleY", 1, where);
            bd.length = Number(b, "length", 0, where);
            _d->bones.push_back(bd);
        }
    }

    // List order becomes the slot index, and with it the draw order. Names must be unique because
    // skins, separators and animations find slots by name.
    void ReadSlots(const json& slots) {
        if (slots.size() > MAX_SLOTS) Fail("slots", "too many slots");
        for (const auto& s : slots) {
            std::string where = "slots[" + std::to_string(_d->slots.size()) + "]";
            Object(s, where);
            SlotData sd;
            sd.index = static_cast<int>(_d->slots.size());
            sd.name = String(s, "name", "", where);
            if (sd.name.empty()) Fail(where, "a slot needs a 'name'");
            where = "slot '" + sd.name + "'";
            if (_d->FindSlot(sd.name) >= 0) Fail(where, "the name is used twice");
            std::string bone = String(s, "bone", "", where);
            // A slot without 'bone' looks up an empty name, which no stored bone can have, so the
            // bone is in effect required.
            sd.bone = _d->FindBone(bone);
            if (sd.bone < 0) Fail(where, "unknown bone '" + bone + "'");
            sd.color = Color(s, "color", where);
            sd.attachmentName = String(s, "attachment", "", where);
            _d->slots.push_back(sd);
        }
    }

    void ReadSkins(const json& skins) {
        // "default" first so that lookups and the draw order of skins do not depend on spelling.
        if (const json* def = Member(skins, "default")) ReadSkin("default", *def);
        // The JSON library keeps object members sorted by key, so the remaining skins are stored
        // in alphabetical order and not in the order of the file.
        for (auto it = skins.begin(); it != skins.end(); ++it)
            if (it.key() != "default") ReadSkin(it.key(), it.value());
    }

    void ReadSkin(const std::string& name, const json& skinJson) {
        std::string where = "skin '" + name + "'";
        if (name.empty()) Fail("skins", "a skin needs a name");
        Object(skinJson, where);
        // The skin joins the list only after all its attachments have been read. Attachments are
        // keyed by slot index and name, so the same name may be used in different slots.
        auto skin = std::make_unique<Skin>(name);
        for (auto s = skinJson.begin(); s != skinJson.end(); ++s) {
            int slot = _d->FindSlot(s.key());
            if (slot < 0) Fail(where, "unknown slot '" + s.key() + "'");
            Object(s.value(), where + " slot '" + s.key() + "'");
            for (auto a = s.value().begin(); a != s.value().end(); ++a) {
                std::string aw = where + " attachment '" + s.key() + "/" + a.key() + "'";
                skin->SetAttachment(slot, a.key(), ReadAttachment(a.key(), Object(a.value(), aw), slot, aw));
            }
        }
        _d->skins.push_back(std::move(skin));
    }

    std::shared_ptr<Attachment> ReadAttachment(const std::string& name, const json& a, int slot,
                                               const std::string& where) {
        std::string type = String(a, "type", "region", where);
        if (type == "region") {
            auto r = std::make_shared<RegionAttachment>();
            r->name = name;
            // Without 'path' the attachment's own name serves as the art name. An explicit empty
            // path is kept and means a plain coloured rectangle.
            r->path = String(a, "path", name, where);
            r->x = Number(a, "x", 0, where);
            r->y = Number(a, "y", 0, where);
            r->rotation = Number(a, "rotation", 0, where);
            r->scaleX = Number(a, "scaleX", 1, where);
            r->scaleY = Number(a, "scaleY", 1, where);
            r->width = Number(a, "width", 1, where);
            r->height = Number(a, "height", 1, where);
            r->color = Color(a, "color", where);
            // The corner offsets are derived from the position, rotation, scale and size, so this
            // must run after those fields are set.
            r->UpdateOffset();
            return r;
        }
        if (type == "mesh") return ReadMesh(name, a, slot, where);
        if (type == "point") {
            auto p = std::make_shared<PointAttachment>();
            p->name = name;
            p->x = Number(a, "x", 0, where);
            p->y = Number(a, "y", 0, where);
            p->rotation = Number(a, "rotation", 0, where);
            return p;
        }
        Fail(where, "unknown attachment type '" + type + "' (region, mesh or point)");
    }

    // Unlike Number, it has no fallback: a mesh without the list is an error. It applies the same
    // finite and 1e9 limits to each entry, and an empty list passes, leaving length checks to
    // ReadMesh.
    static std::vector<float> Floats(const json& a, const char* key, const std::string& where) {
        const json* v = Member(a, key);
        if (!v) Fail(where, std::string("a mesh needs '") + key + "'");
        Array(*v, where + " " + key);
        std::vector<float> out;
        out.reserve(v->size());
        for (const auto& n : *v) {
            if (!n.is_number()) Fail(where, std::string("'") + key + "' must hold numbers");
            double d = n.get<double>();
            if (!std::isfinite(d) || std::fabs(d) > 1e9) Fail(where, std::string("'") + key + "' is out of range");
            out.push_back(static_cast<float>(d));
        }
        return out;
    }

    // The uvs set the vertex count, and the other two lists are checked against it. Six uv
    // numbers, for example, mean three vertices, so triangle indices may run from 0 to 2.
    std::shared_ptr<Attachment> ReadMesh(const std::string& name, const json& a, int, const std::string& where) {
        auto m = std::make_shared<MeshAttachment>();
        m->name = name;
        m->path = String(a, "path", name, where);
        m->color = Color(a, "color", where);
        m->uvs = Floats(a, "uvs", where);
        if (m->uvs.size() % 2 || m->uvs.size() < 6) Fail(where, "'uvs' must hold u, v for three or more vertices");
        std::size_t count = m->uvs.size() / 2;
        if (count > MAX_VERTICES) Fail(where, "too many vertices");
        std::vector<float> tris = Floats(a, "triangles", where);
        if (tris.empty() || tris.size() % 3) Fail(where, "'triangles' must hold three vertex numbers each");
        for (float t : tris) {
            // Indices arrive as floats, which hold whole numbers up to 65535 exactly. Range and
            // wholeness are checked before the cast, since the cast would drop a fraction
            // silently.
            if (t < 0 || t >= static_cast<float>(count) || t != std::floor(t))
                Fail(where, "'triangles' refers to a vertex that does not exist");
            m->triangles.push_back(static_cast<std::uint16_t>(t));
        }
        std::vector<float> v = Floats(a, "vertices", where);
        // The length alone tells the two layouts apart. A weighted vertex takes at least five
        // numbers (a count and one bone with x, y, weight), so a valid weighted list is longer
        // than two numbers per vertex and cannot be mistaken for a plain one.
        if (v.size() == count * 2) {
            m->vertices = std::move(v);
            return m;
        }
        // Weighted: per vertex a bone count, then bone, x, y, weight for each bone.
        std::size_t i = 0;
        // A vertex held by two bones reads as 2, 0, 10, 0, 0.75, 1, -5, 0, 0.25: the count, then
        // four numbers for bone 0 and four for bone 1. It moves i on by nine and adds one weight
        // count and two influences.
        for (std::size_t vert = 0; vert < count; ++vert) {
            if (i >= v.size()) Fail(where, "'vertices' ends too early (neither plain x, y pairs nor weighted)");
            float n = v[i++];
            // Checked while still a float, so the cast to int receives a whole number from 1 to
            // the number of bones.
            if (n < 1 || n > static_cast<float>(_d->bones.size()) || n != std::floor(n))
                Fail(where, "'vertices' has a bad bone count");
            int bones = static_cast<int>(n);
            // Covers the whole group of influences at once, which is why the loop below can read
            // v[i] to v[i + 3] without further tests.
            if (i + static_cast<std::size_t>(bones) * 4 > v.size()) Fail(where, "'vertices' ends too early");
            m->weightCounts.push_back(bones);
            for (int k = 0; k < bones; ++k) {
                float b = v[i];
                if (b < 0 || b >= static_cast<float>(_d->bones.size()) || b != std::floor(b))
                    Fail(where, "'vertices' refers to a bone that does not exist");
                // The position is in that bone's own space, not the slot bone's, so the same
                // vertex usually has different x, y values for each of its bones.
                m->influences.push_back({static_cast<int>(b), v[i + 1], v[i + 2], v[i + 3]});
                i += 4;
            }
        }
        // Each vertex may have been well formed and the total still wrong, for instance when 'uvs'
        // has too few entries; the leftover numbers reveal it.
        if (i != v.size()) Fail(where, "'vertices' has numbers left over");
        return m;
    }

    // The values stored here are defaults that a key in an animation can override one by one. The
    // whole number is compared as long long first, so one beyond the int range is refused before
    // it is narrowed.
    void ReadEvents(const json& events) {
        for (auto it = events.begin(); it != events.end(); ++it) {
            std::string where = "event '" + it.key() + "'";
            const json& e = Object(it.value(), where);
            EventData ed;
            ed.name = it.key();
            const json* iv = Member(e, "int");
            if (iv && (!iv->is_number_integer() || iv->get<long long>() < std::numeric_limits<int>::min() ||
                       iv->get<long long>() > std::numeric_limits<int>::max()))
                Fail(where, "'int' must be a whole number");
            ed.intValue = iv ? iv->get<int>() : 0;
            ed.floatValue = Number(e, "float", 0, where);
            ed.stringValue = String(e, "string", "", where);
            _d->events.push_back(ed);
        }
    }

    // Holds the checks shared by all timeline kinds, while `fill` turns one key into that kind's
    // values. T stays the concrete type because an AttachmentTimeline takes a name where the
    // others take floats and a curve.
    template <typename T, typename Fill>
    std::unique_ptr<Timeline> ReadKeys(std::unique_ptr<T> tl, const json& keys, const std::string& where,
                                       float& duration, Fill fill) {
        Array(keys, where);
        if (keys.empty()) Fail(where, "a timeline needs at least one key");
        if (keys.size() > MAX_KEYS) Fail(where, "too many keys");
        // Starts below any allowed time, so a first key at 0 passes. Equal times are accepted: 0,
        // 0.5, 0.5 is valid, while 0.5, 0.4 is refused.
        float last = -1;
        for (const auto& k : keys) {
            Object(k, where);
            float time = Number(k, "time", 0, where);
            if (time < 0) Fail(where, "key times must not be negative");
            if (time < last) Fail(where, "keys must be in time order");
            last = time;
            fill(*tl, time, k);
            // `duration` is shared by all timelines of the animation, so it ends up as the latest
            // key time among them.
            duration = std::max(duration, time);
        }
        return tl;
    }

    // Collects the timelines and events of one animation in local lists and builds the Animation
    // at the end, once its final duration is known.
    void ReadAnimations(const json& anims) {
        for (auto it = anims.begin(); it != anims.end(); ++it) {
            const std::string& name = it.key();
            std::string where = "animation '" + name + "'";
            const json& a = Object(it.value(), where);
            std::vector<std::unique_ptr<Timeline>> timelines;
            std::vector<EventKey> events;
            float duration = 0;
            if (const json* bones = Member(a, "bones")) {
                Object(*bones, where + " bones");
                for (auto b = bones->begin(); b != bones->end(); ++b) {
                    int bone = _d->FindBone(b.key());
                    std::string bw = where + " bone '" + b.key() + "'";
                    if (bone < 0) Fail(where, "unknown bone '" + b.key() + "'");
                    Object(b.value(), bw);
                    for (auto t = b.value().begin(); t != b.value().end(); ++t) {
                        std::string tw = bw + " " + t.key();
                        if (t.key() == "rotate") {
                            timelines.push_back(ReadKeys(std::make_unique<RotateTimeline>(bone), t.value(), tw, duration,
                                                         [&](Timeline& tl, float time, const json& k) {
                                                             // The number of floats passed to AddKey depends on
                                                             // the timeline: one for rotate and alpha, two for
                                                             // translate and scale, four for color. It receives a
                                                             // bare pointer, so a new kind must supply an array
                                                             // of the matching length.
                                                             float v = Number(k, "angle", 0, tw);
                                                             tl.AddKey(time, &v, ParseCurve(k, tw));
                                                         }));
                        } else if (t.key() == "translate" || t.key() == "scale") {
                            // An omitted axis must leave the bone unchanged, which is 1 for a
                            // scale and 0 for a translation. A scale key with just x = 2 is stored
                            // as 2, 1.
                            float def = t.key() == "scale" ? 1.0f : 0.0f;
                            auto fill = [&](Timeline& tl, float time, const json& k) {
                                float v[2] = {Number(k, "x", def, tw), Number(k, "y", def, tw)};
                                tl.AddKey(time, v, ParseCurve(k, tw));
                            };
                            if (t.key() == "translate")
                                timelines.push_back(
                                    ReadKeys(std::make_unique<TranslateTimeline>(bone), t.value(), tw, duration, fill));
                            else
                                timelines.push_back(
                                    ReadKeys(std::make_unique<ScaleTimeline>(bone), t.value(), tw, duration, fill));
                        } else {
                            Fail(bw, "unknown bone timeline '" + t.key() + "' (rotate, translate or scale)");
                        }
                    }
                }
            }
            if (const json* slots = Member(a, "slots")) {
                Object(*slots, where + " slots");
                for (auto s = slots->begin(); s != slots->end(); ++s) {
                    int slot = _d->FindSlot(s.key());
                    std::string sw = where + " slot '" + s.key() + "'";
                    if (slot < 0) Fail(where, "unknown slot '" + s.key() + "'");
                    Object(s.value(), sw);
                    for (auto t = s.value().begin(); t != s.value().end(); ++t) {
                        std::string tw = sw + " " + t.key();
                        if (t.key() == "color") {
                            timelines.push_back(ReadKeys(std::make_unique<ColorTimeline>(slot), t.value(), tw, duration,
                                                         [&](Timeline& tl, float time, const json& k) {
                                                             const json* c = Member(k, "color");
                                                             // Unlike the other keys, a colour key has no
                                                             // default, so one without a colour is an error.
                                                             if (!c) Fail(tw, "a colour key needs 'color'");
                                                             ColorRgba col = ParseColor(*c, tw);
                                                             float v[4] = {col.r, col.g, col.b, col.a};
                                                             tl.AddKey(time, v, ParseCurve(k, tw));
                                                         }));
                        } else if (t.key() == "alpha") {
                            timelines.push_back(ReadKeys(std::make_unique<AlphaTimeline>(slot), t.value(), tw, duration,
                                                         [&](Timeline& tl, float time, const json& k) {
                                                             float v = Number(k, "alpha", 1, tw);
                                                             tl.AddKey(time, &v, ParseCurve(k, tw));
                                                         }));
                        } else if (t.key() == "attachment") {
                            timelines.push_back(ReadKeys(
                                std::make_unique<AttachmentTimeline>(slot), t.value(), tw, duration,
                                [&](AttachmentTimeline& tl, float time, const json& k) {
                                    std::string n = String(k, "name", "", tw);
                                    // An absent or empty name is accepted without a lookup,
                                    // matching the slot setting where empty shows nothing. A given
                                    // name must exist for this slot in at least one skin.
                                    if (!n.empty()) {
                                        bool found = false;
                                        for (const auto& skin : _d->skins) found = found || skin->GetAttachment(slot, n);
                                        if (!found) Fail(tw, "attachment '" + n + "' is in no skin");
                                    }
                                    tl.AddKey(time, n);
                                }));
                        } else {
                            Fail(sw, "unknown slot timeline '" + t.key() + "' (color, alpha or attachment)");
                        }
                    }
                }
            }
            if (const json* evs = Member(a, "events")) {
                std::string ew = where + " events";
                Array(*evs, ew);
                if (evs->size() > MAX_KEYS) Fail(ew, "too many events");
                for (const auto& e : *evs) {
                    Object(e, ew);
                    EventKey k;
                    k.time = Number(e, "time", 0, ew);
                    if (k.time < 0) Fail(ew, "event times must not be negative");
                    std::string n = String(e, "name", "", ew);
                    // Points into the events list of the SkeletonData, so the key is valid as long
                    // as that list stays in place.
                    k.data = _d->FindEvent(n);
                    if (!k.data) Fail(ew, "unknown event '" + n + "'");
                    const json* iv = Member(e, "int");
                    if (iv && !iv->is_number_integer()) Fail(ew, "'int' must be a whole number");
                    // A key's value beyond the int range is pulled to the nearest limit, so
                    // 3000000000 becomes 2147483647; ReadEvents refuses such a value in an event's
                    // definition. Without 'int' the definition's value is used.
                    k.intValue = iv ? static_cast<int>(std::clamp<long long>(iv->get<long long>(), INT32_MIN, INT32_MAX))
                                    : k.data->intValue;
                    k.floatValue = Number(e, "float", k.data->floatValue, ew);
                    k.stringValue = String(e, "string", k.data->stringValue, ew);
                    // Events extend the animation just as keys do: with the last key at 1 and an
                    // event at 1.2, it lasts 1.2 seconds.
                    duration = std::max(duration, k.time);
                    events.push_back(std::move(k));
                }
            }
            if (const json* end = Member(a, "duration")) {
                // An explicit end time, for animations that hold still after their last key.
                if (!end->is_number() || !std::isfinite(end->get<double>()) || end->get<double>() < 0)
                    Fail(where, "'duration' must be a number of seconds");
                // Can lengthen the animation but not cut it. With the last key at 1.5, a
                // 'duration' of 2 gives 2, and a 'duration' of 1 leaves 1.5.
                duration = std::max(duration, static_cast<float>(end->get<double>()));
            }
            _d->animations.push_back(
                std::make_unique<Animation>(name, std::move(timelines), std::move(events), duration));
        }
    }

    // A mix applies in one direction: an entry from A to B sets nothing for B to A. When a pair is
    // listed twice, the later entry replaces the earlier.
    void ReadMixes(const json& mixes) {
        for (const auto& m : mixes) {
            Object(m, "mixes");
            std::string from = String(m, "from", "", "mixes"), to = String(m, "to", "", "mixes");
            if (!_d->FindAnimation(from)) Fail("mixes", "unknown animation '" + from + "'");
            if (!_d->FindAnimation(to)) Fail("mixes", "unknown animation '" + to + "'");
            float duration = Number(m, "duration", 0, "mixes");
            if (duration < 0) Fail("mixes", "'duration' must not be negative");
            _d->mixes[{from, to}] = duration;
        }
    }

    // Shared with ParseSkeletonJson, which returns it after a successful read. After a failure the
    // last reference goes away, and the partly filled data with it.
    std::shared_ptr<SkeletonData> _d;
};

}  // namespace

// Exceptions derived from std::exception are caught here, so callers test the result for nullptr.
// `error` may be null, and it is left untouched on success.
std::shared_ptr<SkeletonData> ParseSkeletonJson(const std::string& text, const std::string& sourceName,
                                                std::string* error) {
    std::string problem;
    try {
        if (text.size() > MAX_FILE_BYTES) throw FormatError("the file is too large");
        json root = json::parse(text);
        auto data = std::make_shared<SkeletonData>();
        // Derives a default name from the last path part without its extension:
        // \"skeletons/test/test.json\" gives \"test.json\", then \"test\". A name without a dot is
        // used whole.
        std::string base = sourceName;
        auto slash = base.find_last_of('/');
        if (slash != std::string::npos) base = base.substr(slash + 1);
        auto dot = base.find_last_of('.');
        data->name = dot == std::string::npos ? base : base.substr(0, dot);
        // Events are referenced by pointer from animations: reserve so that they never move.
        if (root.is_object()) {
            // Runs before the tree has been validated, hence the type tests; a wrong type is left
            // for the Reader to report.
            if (const json* e = Member(root, "events"); e && e->is_object()) data->events.reserve(e->size());
        }
        Reader(data).Read(root);
        return data;
    } catch (const FormatError& e) {
        problem = e.what();
    } catch (const json::parse_error& e) {
        // parse_error is itself a json::exception, so this handler must stand before the general
        // one or the \"not valid JSON\" wording would be lost.
        problem = std::string("not valid JSON (") + e.what() + ")";
    } catch (const json::exception& e) {
        problem = e.what();
    } catch (const std::exception& e) {
        problem = e.what();
    }
    Log::Error("Skeleton file " + sourceName + ": " + problem);
    if (error) *error = problem;
    return nullptr;
}

// Failures to open or measure the file are logged here; once the text is read, ParseSkeletonJson
// does the reporting, so a problem is logged once.
std::shared_ptr<SkeletonData> LoadSkeletonFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Skeleton file " + path + ": cannot be read");
        if (error) *error = "cannot be read";
        return nullptr;
    }
    std::string text;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    // tellg gives -1 when the position cannot be determined. That case must be stopped here,
    // before the cast to an unsigned size turns it into a huge length for resize.
    if (size < 0 || static_cast<std::size_t>(size) > MAX_FILE_BYTES) {
        Log::Error("Skeleton file " + path + ": the file is too large");
        if (error) *error = "the file is too large";
        return nullptr;
    }
    // The size query left the read position at the end, so it has to go back to the start before
    // reading.
    in.seekg(0);
    text.resize(static_cast<std::size_t>(size));
    in.read(text.data(), size);
    return ParseSkeletonJson(text, path, error);
}

}  // namespace sc
