#pragma once
// Animations: keyed timelines of bone rotation, translation and scale, slot colour, alpha and
// attachment, plus the events they fire. Bone values are keyed relative to the setup pose
// (rotation and translation added, scale multiplied), so a weight of zero means the setup pose.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/skeleton/skeleton_data.h"

namespace sc {

class Skeleton;

// How a timeline writes its value: Setup starts from the setup pose (the first layer that keys
// a property), Replace blends over whatever lower layers left there.
enum class MixBlend { Setup, Replace };

struct Curve {
    enum class Kind : std::uint8_t { Linear, Stepped, Bezier };
    Kind kind = Kind::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
    // Eased progress for a linear progress p in [0, 1].
    float Apply(float p) const;
    // Looks up (or builds) the table of x(t) that Apply searches instead of bisecting the
    // whole curve at every sample; the loader calls it once per key. Curves of the same
    // control points share one table, kept for the program's life.
    void Prepare();
    static constexpr int kTableSegments = 32;
    const float* xTable = nullptr;  // kTableSegments + 1 values of x at t = i / kTableSegments
    bool xTableSorted = false;      // never decreasing, so its segment is found by stepping

private:
    // The last progress asked and its answer (skeletons sharing an animation often ask the
    // same one in a frame); a NaN pattern at first, which no progress equals.
    mutable std::uint32_t _lastBits = 0x7fc00001u;
    mutable float _lastEased = 0;
    float Eased(float p) const;
};

enum class PropertyKind : std::uint8_t { Rotate, Translate, Scale, Rgb, Alpha, Attachment };
constexpr int PROPERTY_KIND_COUNT = 6;

// Bone or slot index plus what of it is keyed; lets the mixer know who else keys a property.
struct PropertyId {
    PropertyKind kind;
    int index;
};

class Timeline {
public:
    enum class Type : std::uint8_t { Rotate, Translate, Scale, Color, Alpha, Attachment };
    Timeline(Type type, int target, int valuesPerKey) : _type(type), _target(target), _stride(valuesPerKey) {}
    virtual ~Timeline() = default;

    Type GetType() const { return _type; }
    int Target() const { return _target; }  // bone or slot index
    int KeyCount() const { return static_cast<int>(_times.size()); }
    float LastTime() const { return _times.empty() ? 0.0f : _times.back(); }
    // One or two properties (a colour key writes both the tint and the alpha).
    int PropertyIds(PropertyId out[2]) const;

    // Keys must be added in time order. `values` holds valuesPerKey numbers.
    void AddKey(float time, const float* values, Curve curve);
    const std::vector<float>& Times() const { return _times; }

    // Writes the value at `time` into the skeleton with the given weight.
    virtual void Apply(Skeleton& skeleton, float time, float alpha, MixBlend blend) const = 0;

protected:
    // Interpolated values at `time`; false before the first key.
    bool Sample(float time, float* out) const;

    Type _type;
    int _target;
    int _stride;
    std::vector<float> _times;
    std::vector<float> _values;
    std::vector<Curve> _curves;  // curve of the segment that starts at each key
    // The key the last sample started from: time mostly moves on within a segment or to the next.
    mutable std::size_t _lastKey = 0;
    bool _keysInOrder = true;
};

class RotateTimeline : public Timeline {
public:
    explicit RotateTimeline(int bone) : Timeline(Type::Rotate, bone, 1) {}
    void Apply(Skeleton& skeleton, float time, float alpha, MixBlend blend) const override;
};

class TranslateTimeline : public Timeline {
public:
    explicit TranslateTimeline(int bone) : Timeline(Type::Translate, bone, 2) {}
    void Apply(Skeleton& skeleton, float time, float alpha, MixBlend blend) const override;
};

class ScaleTimeline : public Timeline {
public:
    explicit ScaleTimeline(int bone) : Timeline(Type::Scale, bone, 2) {}
    void Apply(Skeleton& skeleton, float time, float alpha, MixBlend blend) const override;
};

class ColorTimeline : public Timeline {
public:
    explicit ColorTimeline(int slot) : Timeline(Type::Color, slot, 4) {}
    void Apply(Skeleton& skeleton, float time, float alpha, MixBlend blend) const override;
};

class AlphaTimeline : public Timeline {
public:
    explicit AlphaTimeline(int slot) : Timeline(Type::Alpha, slot, 1) {}
    void Apply(Skeleton& skeleton, float time, float alpha, MixBlend blend) const override;
};

// Attachment swaps are not weighted: a key shows its attachment from its time on. Before the
// first key the Setup blend shows the setup attachment.
class AttachmentTimeline : public Timeline {
public:
    explicit AttachmentTimeline(int slot) : Timeline(Type::Attachment, slot, 0) {}
    void AddKey(float time, std::string attachmentName);
    void Apply(Skeleton& skeleton, float time, float alpha, MixBlend blend) const override;
    // Puts the slot's setup attachment back (used when a mixed-out entry lets go of a slot).
    void ApplySetup(Skeleton& skeleton) const;

private:
    std::vector<std::string> _names;
};

struct EventKey {
    float time = 0;
    const EventData* data = nullptr;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

class Animation {
public:
    Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines,
              std::vector<EventKey> events, float duration);
    const std::string& Name() const { return _name; }
    // The end time: the last key or event.
    float Duration() const { return _duration; }
    const std::vector<std::unique_ptr<Timeline>>& Timelines() const { return _timelines; }
    const std::vector<EventKey>& Events() const { return _events; }
    bool KeysProperty(PropertyId id) const;
    // Applies every timeline at `time` (looping wraps it) with one weight and blend.
    void Apply(Skeleton& skeleton, float time, bool loop, float alpha, MixBlend blend) const;

private:
    std::string _name;
    std::vector<std::unique_ptr<Timeline>> _timelines;
    std::vector<EventKey> _events;  // in time order
    float _duration;
};

}  // namespace sc
