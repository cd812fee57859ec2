/*
 * Poses a skeleton from keyed timelines. Animation::Apply wraps the time and passes it to each
 * timeline, which finds the keys around it, lets the curve bend the fraction between them and
 * writes the result to its bone or slot. With the Setup blend the result is built from the rest
 * pose; otherwise it moves on from what the skeleton holds, so the order of calls matters.
 * Sampling updates remembered values even in const methods, so one animation must not be sampled
 * by two threads at once.
 */
#include "platform/skeleton/animation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <utility>

#include "platform/skeleton/skeleton.h"

namespace sc {

namespace {

// One coordinate of a cubic Bezier curve whose ends are fixed at 0 and 1, with p1 and p2 as its
// inner control values.
float BezierAxis(float t, float p1, float p2) {
    float u = 1 - t;
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}

// Shortest turn from `from` to `to`, in degrees within [-180, 180].
float AngleDelta(float from, float to) {
    // fmod leaves a value between -360 and 360, so one correction is enough: from 350 to 10 gives
    // -340, then 20.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

}  // namespace

void Curve::Prepare() {
    if (kind != Kind::Bezier) return;
    using Table = std::array<float, kTableSegments + 1>;
    // Curves with the same x controls share a table, since the y controls play no part in finding
    // t. The tables are never removed, so the pointers that curves hold stay valid.
    static std::map<std::pair<float, float>, std::unique_ptr<Table>> tables;
    auto& table = tables[{cx1, cx2}];
    if (!table) {
        table = std::make_unique<Table>();
        for (int i = 0; i <= kTableSegments; ++i)
            (*table)[i] = BezierAxis(static_cast<float>(i) / kTableSegments, cx1, cx2);
    }
    xTable = table->data();
    // Eased may step from point to point only when the table rises throughout; otherwise it uses
    // the binary search.
    xTableSorted = std::is_sorted(table->begin(), table->end());
}

float Curve::Apply(float p) const {
    if (kind != Kind::Bezier) return Eased(p);
    std::uint32_t bits;
    std::memcpy(&bits, &p, sizeof bits);
    // Asking again with the same fraction skips the solving. Comparing bits lets even a NaN match
    // itself.
    if (bits != _lastBits) {
        _lastEased = Eased(p);
        _lastBits = bits;
    }
    return _lastEased;
}

// For a Bezier curve p is the x coordinate: the t with x(t) = p is found first, then y(t) is the
// answer.
float Curve::Eased(float p) const {
    switch (kind) {
        case Kind::Linear:
            return p;
        case Kind::Stepped:
            // The old value holds for the whole span and changes only when p reaches 1.
            return p >= 1 ? 1.0f : 0.0f;
        case Kind::Bezier:
            break;
    }
    if (xTable) {
        // The segment of the table that holds p, a straight guess inside it, then Newton steps
        // on x(t) kept within the segment (x is monotonic there).
        // The segment is the last point with x <= p (-1 for none), clamped to a real segment.
        int i;
        if (xTableSorted && p >= 0 && p <= 1) {
            // Stepping from a straight guess finds the same point as a binary search would.
            i = static_cast<int>(p * kTableSegments);
            while (i >= 0 && xTable[i] > p) --i;
            while (i < kTableSegments && xTable[i + 1] <= p) ++i;
        } else {
            const float* end = xTable + kTableSegments + 1;
            i = static_cast<int>(std::upper_bound(xTable, end, p) - xTable) - 1;
        }
        // p = 1 finds the last point, which starts no segment, so it is moved back to the final
        // one.
        i = std::clamp(i, 0, kTableSegments - 1);
        const float t0 = static_cast<float>(i) / kTableSegments,
                    t1 = static_cast<float>(i + 1) / kTableSegments;
        const float x0 = xTable[i], x1 = xTable[i + 1];
        // A segment without width would divide by zero, so its start is taken.
        float t = x1 > x0 ? t0 + (p - x0) / (x1 - x0) * (t1 - t0) : t0;
        t = std::clamp(t, t0, t1);
        for (int step = 0; step < 4; ++step) {
            const float x = BezierAxis(t, cx1, cx2);
            if (std::fabs(x - p) < 1e-6f) break;
            const float u = 1 - t;
            const float slope = 3 * u * u * cx1 + 6 * u * t * (cx2 - cx1) + 3 * t * t * (1 - cx2);
            // On a nearly flat stretch the division would throw t far off, so the present guess is
            // kept.
            if (slope <= 1e-6f) break;
            t = std::clamp(t - (x - p) / slope, t0, t1);
        }
        return BezierAxis(t, cy1, cy2);
    }
    // x(t) is monotonic for control x values in [0, 1] (the loader clamps them): bisect.
    float lo = 0, hi = 1, t = p;
    // Each round halves the interval; after 24 it is narrower than 1e-7. Starting at t = p is
    // exact at once when x(t) is a straight line.
    for (int i = 0; i < 24; ++i) {
        float x = BezierAxis(t, cx1, cx2);
        if (std::fabs(x - p) < 1e-6f) break;
        if (x < p)
            lo = t;
        else
            hi = t;
        t = (lo + hi) * 0.5f;
    }
    return BezierAxis(t, cy1, cy2);
}

// Returns how many entries of `out` were filled. A colour timeline claims alpha as well, so it is
// seen to share that property with an alpha timeline on the same slot.
int Timeline::PropertyIds(PropertyId out[2]) const {
    switch (_type) {
        case Type::Rotate:
            out[0] = {PropertyKind::Rotate, _target};
            return 1;
        case Type::Translate:
            out[0] = {PropertyKind::Translate, _target};
            return 1;
        case Type::Scale:
            out[0] = {PropertyKind::Scale, _target};
            return 1;
        case Type::Color:
            out[0] = {PropertyKind::Rgb, _target};
            out[1] = {PropertyKind::Alpha, _target};
            return 2;
        case Type::Alpha:
            out[0] = {PropertyKind::Alpha, _target};
            return 1;
        case Type::Attachment:
            out[0] = {PropertyKind::Attachment, _target};
            return 1;
    }
    return 0;
}

void Timeline::AddKey(float time, const float* values, Curve curve) {
    // The negated test also marks a NaN time as out of order, which keeps Sample from trusting its
    // remembered key.
    if (!_times.empty() && !(time >= _times.back())) _keysInOrder = false;
    _times.push_back(time);
    // Values lie in one flat list, so key i starts at i * _stride. Its curve shapes the way from
    // key i to key i + 1.
    _values.insert(_values.end(), values, values + _stride);
    _curves.push_back(curve);
}

// Returns false and leaves `out` untouched when there are no keys or the time is before the first;
// the callers then decide what the pose gets.
bool Timeline::Sample(float time, float* out) const {
    if (_times.empty() || time < _times.front()) return false;
    // The last key at or before `time`: the one of the last sample or the next when either still
    // is, else a search.
    const size_t n = _times.size();
    // Key k covers the time from its own up to, but not including, the next key's. Of two keys at
    // the same time the later one wins, as in the binary search.
    auto starts = [&](size_t k) {
        return k < n && _times[k] <= time && (k + 1 == n || time < _times[k + 1]);
    };
    size_t i = _lastKey;
    if (!_keysInOrder || !starts(i)) {
        if (_keysInOrder && starts(i + 1)) {
            ++i;
        } else {
            auto it = std::upper_bound(_times.begin(), _times.end(), time);
            i = static_cast<size_t>(it - _times.begin()) - 1;
        }
        _lastKey = i;
    }
    const float* v0 = &_values[i * _stride];
    // After the last key its value is held, as there is nothing to blend towards.
    if (i + 1 >= _times.size()) {
        for (int k = 0; k < _stride; ++k) out[k] = v0[k];
        return true;
    }
    const float* v1 = &_values[(i + 1) * _stride];
    float span = _times[i + 1] - _times[i];
    // Two keys at the same time would divide by zero; the fraction 1 takes the later value.
    float p = span > 0 ? (time - _times[i]) / span : 1.0f;
    p = _curves[i].Apply(std::clamp(p, 0.0f, 1.0f));
    // With values 10 and 30, halfway along a linear curve gives 10 + 20 * 0.5 = 20.
    for (int k = 0; k < _stride; ++k) out[k] = v0[k] + (v1[k] - v0[k]) * p;
    return true;
}

// Keys are turns relative to the rest rotation. Outside Setup the bone goes the shorter way round:
// at 170 with target -170 and alpha 0.5 it turns by 10, to 180.
void RotateTimeline::Apply(Skeleton& skeleton, float time, float alpha, MixBlend blend) const {
    Bone& bone = skeleton.Bones()[_target];
    float setup = bone.Data().rotation;
    float v = 0;
    if (!Sample(time, &v)) {
        // Before the first key, Setup puts the rest value back, while other blends leave what
        // earlier calls wrote. The other timelines follow the same rule.
        if (blend == MixBlend::Setup) bone.rotation = setup;
        return;
    }
    if (blend == MixBlend::Setup)
        bone.rotation = setup + v * alpha;
    else
        bone.rotation += AngleDelta(bone.rotation, setup + v) * alpha;
}

// Keys are offsets from the rest position, and alpha sets how much of the way is covered. At alpha
// 1 both branches reach the rest position plus the key.
void TranslateTimeline::Apply(Skeleton& skeleton, float time, float alpha, MixBlend blend) const {
    Bone& bone = skeleton.Bones()[_target];
    const BoneData& s = bone.Data();
    float v[2];
    if (!Sample(time, v)) {
        if (blend == MixBlend::Setup) bone.x = s.x, bone.y = s.y;
        return;
    }
    if (blend == MixBlend::Setup) {
        bone.x = s.x + v[0] * alpha;
        bone.y = s.y + v[1] * alpha;
    } else {
        bone.x += (s.x + v[0] - bone.x) * alpha;
        bone.y += (s.y + v[1] - bone.y) * alpha;
    }
}

void ScaleTimeline::Apply(Skeleton& skeleton, float time, float alpha, MixBlend blend) const {
    Bone& bone = skeleton.Bones()[_target];
    const BoneData& s = bone.Data();
    float v[2];
    if (!Sample(time, v)) {
        if (blend == MixBlend::Setup) bone.scaleX = s.scaleX, bone.scaleY = s.scaleY;
        return;
    }
    // Scale keys are factors on the rest scale: rest 2 and key 1.5 aim at 3, and alpha 0.5 from
    // Setup gives 2.5.
    float tx = s.scaleX * v[0], ty = s.scaleY * v[1];
    if (blend == MixBlend::Setup) {
        bone.scaleX = s.scaleX + (tx - s.scaleX) * alpha;
        bone.scaleY = s.scaleY + (ty - s.scaleY) * alpha;
    } else {
        bone.scaleX += (tx - bone.scaleX) * alpha;
        bone.scaleY += (ty - bone.scaleY) * alpha;
    }
}

void ColorTimeline::Apply(Skeleton& skeleton, float time, float alpha, MixBlend blend) const {
    Slot& slot = skeleton.Slots()[_target];
    const ColorRgba& s = slot.Data().color;
    float v[4];
    if (!Sample(time, v)) {
        if (blend == MixBlend::Setup) slot.color = s;
        return;
    }
    ColorRgba& c = slot.color;
    // Colour keys are absolute values, not relative to the rest colour. Starting from it under
    // Setup lets the same mixing lines serve both cases.
    if (blend == MixBlend::Setup) c = s;
    c.r += (v[0] - c.r) * alpha;
    c.g += (v[1] - c.g) * alpha;
    c.b += (v[2] - c.b) * alpha;
    c.a += (v[3] - c.a) * alpha;
}

// Changes only alpha and leaves red, green and blue as they are.
void AlphaTimeline::Apply(Skeleton& skeleton, float time, float alpha, MixBlend blend) const {
    Slot& slot = skeleton.Slots()[_target];
    float v = 0;
    if (!Sample(time, &v)) {
        if (blend == MixBlend::Setup) slot.color.a = slot.Data().color.a;
        return;
    }
    if (blend == MixBlend::Setup) slot.color.a = slot.Data().color.a;
    slot.color.a += (v - slot.color.a) * alpha;
}

// Names cannot be interpolated, so they have a list of their own, parallel to the times. Keys must
// be added in rising time, because Apply searches them by halving.
void AttachmentTimeline::AddKey(float time, std::string attachmentName) {
    _times.push_back(time);
    _names.push_back(std::move(attachmentName));
    _curves.push_back({});
}

void AttachmentTimeline::ApplySetup(Skeleton& skeleton) const {
    Slot& slot = skeleton.Slots()[_target];
    const std::string& name = slot.Data().attachmentName;
    // An empty name means that the slot shows nothing.
    slot.SetAttachment(name.empty() ? nullptr : skeleton.GetAttachment(_target, name));
}

// The unnamed alpha is ignored: an attachment is either shown or not, so the switch is complete at
// any mix strength.
void AttachmentTimeline::Apply(Skeleton& skeleton, float time, float, MixBlend blend) const {
    if (_times.empty() || time < _times.front()) {
        if (blend == MixBlend::Setup) ApplySetup(skeleton);
        return;
    }
    auto it = std::upper_bound(_times.begin(), _times.end(), time);
    // The time is not before the first key here, so with ordered keys at least one precedes the
    // found position and the index stays valid.
    const std::string& name = _names[static_cast<size_t>(it - _times.begin()) - 1];
    skeleton.Slots()[_target].SetAttachment(name.empty() ? nullptr : skeleton.GetAttachment(_target, name));
}

Animation::Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines,
                     std::vector<EventKey> events, float duration)
    : _name(std::move(name)),
      _timelines(std::move(timelines)),
      _events(std::move(events)),
      _duration(duration) {
    // A stable sort keeps events of the same time in the order they were given.
    std::stable_sort(_events.begin(), _events.end(),
                     [](const EventKey& x, const EventKey& y) { return x.time < y.time; });
}

bool Animation::KeysProperty(PropertyId id) const {
    for (const auto& t : _timelines) {
        PropertyId ids[2];
        int n = t->PropertyIds(ids);
        for (int i = 0; i < n; ++i)
            if (ids[i].kind == id.kind && ids[i].index == id.index) return true;
    }
    return false;
}

void Animation::Apply(Skeleton& skeleton, float time, bool loop, float alpha, MixBlend blend) const {
    // With a duration of 2, time 5 becomes 1 and exactly 2 becomes 0. A zero duration is left out
    // because fmod would give NaN.
    if (loop && _duration > 0) time = std::fmod(time, _duration);
    // Timelines run in list order, so when two write the same property the later one has the last
    // word.
    for (const auto& t : _timelines) t->Apply(skeleton, time, alpha, blend);
}

}  // namespace sc
