#pragma once
// Numbered animation tracks for one skeleton. Each track plays one entry at a time and
// cross-fades into the next one; higher tracks are laid over lower ones, weighted by alpha.
//
// Per frame: Update(delta) moves the clocks, Apply(skeleton) writes the pose. Notifications
// (start, interrupt, end, complete, event) are queued while the state changes and delivered
// when the call that caused them finishes, so listeners may set new animations from them.
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/skeleton/animation.h"
#include "platform/skeleton/skeleton_callbacks.h"
#include "platform/skeleton/skeleton_data.h"

namespace sc {

class AnimationState;
class Skeleton;

class TrackEntry : public std::enable_shared_from_this<TrackEntry> {
public:
    TrackEntry() = default;
    ~TrackEntry();
    TrackEntry(const TrackEntry&) = delete;
    TrackEntry& operator=(const TrackEntry&) = delete;
    const Animation& GetAnimation() const { return *_animation; }
    const std::string& AnimationName() const;
    int TrackIndex() const { return _trackIndex; }
    bool IsEmptyAnimation() const;

    bool loop = false;
    // Seconds before the entry starts. For a queued entry it is counted on the previous
    // entry's track time, from that entry's start.
    float delay = 0;
    // Seconds since the entry started, scaled by its time scale. May be set (to start a
    // looping walk half-way through, for example).
    float trackTime = 0;
    // Track time at which the entry leaves the track; only empty animations end by themselves.
    float trackEnd = std::numeric_limits<float>::infinity();
    float timeScale = 1;
    // Weight of the entry over the tracks below it (or over the setup pose on the lowest).
    float alpha = 1;
    // Cross-fade from what the track showed before, in seconds.
    float mixDuration = 0;
    float mixTime = 0;
    // Keeps the previous entry's pose fully under this one while mixing, instead of fading it.
    bool holdPrevious = false;
    // While this entry mixes out, its events and attachment keys still take effect as long as
    // the mix is below these fractions (0: never, anything above 1: always).
    float eventThreshold = 0;
    float attachmentThreshold = 0;

    float AnimationEnd() const;
    // Animation time for the current track time (wrapped when looping).
    float AnimationTime() const;
    // True once the track time has reached the end of the animation at least once.
    bool IsComplete() const { return trackTime >= AnimationEnd(); }
    // Track time at which the current loop (or the whole animation) completes.
    float TrackComplete() const;
    float MixProgress() const;  // 0..1

    TrackEntry* Next() const { return _next.get(); }
    TrackEntry* Previous() const { return _previous; }
    TrackEntry* MixingFrom() const { return _mixingFrom.get(); }
    TrackEntry* MixingTo() const { return _mixingTo; }

    SkeletonCallbacks<TrackEntry&> Start, Interrupt, End, Complete;
    SkeletonCallbacks<TrackEntry&, const EventKey&> Event;

private:
    friend class AnimationState;
    enum class Mode : unsigned char { First, Subsequent, HoldFirst, HoldSubsequent };
    const Animation* _animation = nullptr;
    int _trackIndex = 0;
    std::shared_ptr<TrackEntry> _next;
    TrackEntry* _previous = nullptr;
    std::shared_ptr<TrackEntry> _mixingFrom;
    TrackEntry* _mixingTo = nullptr;
    std::vector<Mode> _modes;
    bool _applied = false;
    bool _appliedFullMix = false;
    float _lastTrackTime = -1;
    float _startTrackTime = -1;  // track time when the entry first ran (-1: not yet)
    bool _ended = false;
};

class AnimationState {
public:
    static constexpr int MAX_TRACKS = 64;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const SkeletonData& Data() const { return *_data; }

    // Scales every track's clock.
    float timeScale = 1;
    // Mix used when no pair mix is set; starts at the skeleton file's default mix.
    float defaultMix;
    void SetMix(const std::string& from, const std::string& to, float duration);
    float GetMix(const Animation& from, const Animation& to) const;

    // Replaces what the track plays; the new entry cross-fades from it over its mix duration.
    // Unknown animation or track: a warning and nullptr.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
    std::shared_ptr<TrackEntry> SetAnimation(int track, const Animation& animation, bool loop);
    // Queues after the last entry of the track. delay > 0: seconds after that entry starts;
    // delay <= 0: when it completes (its current loop when looping) less the mix, plus delay.
    std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& name, bool loop, float delay);
    std::shared_ptr<TrackEntry> AddAnimation(int track, const Animation& animation, bool loop, float delay);
    // Fades the track out to the setup pose (or the tracks below) over mixDuration.
    std::shared_ptr<TrackEntry> SetEmptyAnimation(int track, float mixDuration);
    std::shared_ptr<TrackEntry> AddEmptyAnimation(int track, float mixDuration, float delay);
    void SetEmptyAnimations(float mixDuration);
    // Removes everything from a track at once; the pose stays where it is.
    void ClearTrack(int track);
    void ClearTracks();

    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    int TrackCount() const { return static_cast<int>(_tracks.size()); }

    void Update(float delta);
    // Writes the pose of every track into the skeleton; false when no track had anything.
    bool Apply(Skeleton& skeleton);

    SkeletonCallbacks<TrackEntry&> Start, Interrupt, End, Complete;
    SkeletonCallbacks<TrackEntry&, const EventKey&> Event;

    static const Animation& EmptyAnimation();

private:
    enum class Note : unsigned char { Start, Interrupt, End, Complete, Event };
    struct Queued {
        Note note;
        std::shared_ptr<TrackEntry> entry;
        const EventKey* event;
    };

    bool ValidTrack(int track) const;
    std::shared_ptr<TrackEntry> NewEntry(int track, const Animation& animation, bool loop, const TrackEntry* last);
    void SetCurrent(int track, std::shared_ptr<TrackEntry> entry, bool interrupt);
    void ClearNext(TrackEntry& entry);
    bool UpdateMixingFrom(TrackEntry& to, float delta);
    float ApplyMixingFrom(TrackEntry& to, Skeleton& skeleton);
    void ApplyTimelines(TrackEntry& entry, Skeleton& skeleton, float weightMix, float weightHold, bool attachments);
    void QueueEvents(TrackEntry& entry, bool deliverEvents);
    void ComputeModes();
    void Queue(Note note, const std::shared_ptr<TrackEntry>& entry, const EventKey* event = nullptr);
    void EndEntry(const std::shared_ptr<TrackEntry>& entry);
    void Drain();

    std::shared_ptr<const SkeletonData> _data;
    std::vector<std::shared_ptr<TrackEntry>> _tracks;
    std::vector<std::pair<std::pair<std::string, std::string>, float>> _mixes;
    std::vector<Queued> _queue;
    std::vector<unsigned char> _keyed;
    bool _draining = false;
    bool _animationsChanged = true;
};

}  // namespace sc
