/*
 * Plays numbered tracks of animation entries on one skeleton, cross-fading by chaining each new
 * entry to the one it replaced. Update moves the clocks, promotes queued entries and retires faded
 * ones; Apply then writes the pose, lower tracks first and within a track the oldest entry first.
 * The two passes depend on each other: Apply records what was really shown (_applied,
 * _lastTrackTime, _appliedFullMix), and the next Update drops entries on that evidence. An entry
 * owns its successor and the entry it mixes from, while the links the other way are raw pointers
 * that must be cleared on unlinking. Changes only queue notes, which Drain delivers to listeners.
 */
#include "platform/skeleton/animation_state.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/skeleton/skeleton.h"

namespace sc {

// --- TrackEntry -------------------------------------------------------------------------------

TrackEntry::~TrackEntry() {
    // Entries may outlive each other in callers' hands: leave no pointer to this one behind.
    if (_mixingFrom && _mixingFrom->_mixingTo == this) _mixingFrom->_mixingTo = nullptr;
    // The back link is cleared only if it still names this entry, since it may have been relinked
    // elsewhere.
    if (_next && _next->_previous == this) _next->_previous = nullptr;
}

const std::string& TrackEntry::AnimationName() const { return _animation->Name(); }

// Compared by address, so an animation that merely has the same name does not count.
bool TrackEntry::IsEmptyAnimation() const { return _animation == &AnimationState::EmptyAnimation(); }

float TrackEntry::AnimationEnd() const { return _animation->Duration(); }

// With an end of 2, a looping track time of 5 gives 1, and exactly 4 gives 0. A looping animation
// of zero length stays at 0, which avoids fmod by zero; without looping the time stops at the end.
float TrackEntry::AnimationTime() const {
    float end = AnimationEnd();
    if (loop) return end > 0 ? std::fmod(std::max(trackTime, 0.0f), end) : 0.0f;
    return std::clamp(trackTime, 0.0f, end);
}

// For a loop of 2 seconds at track time 5 this is 2 * (1 + 2) = 6. A one-shot already past its end
// returns its current track time, so something queued on its completion is due at once.
float TrackEntry::TrackComplete() const {
    float duration = AnimationEnd();
    if (duration > 0) {
        if (loop) return duration * (1 + std::floor(trackTime / duration));
        if (trackTime < duration) return duration;
    }
    return trackTime;
}

// A duration of zero or less counts as a finished mix, which also keeps the division valid.
float TrackEntry::MixProgress() const {
    if (mixDuration <= 0) return 1;
    return std::min(1.0f, mixTime / mixDuration);
}

// --- AnimationState ---------------------------------------------------------------------------

const Animation& AnimationState::EmptyAnimation() {
    // One instance for the whole program, so its address identifies it and entries can point at it
    // for good.
    static const Animation empty("<empty>", {}, {}, 0);
    return empty;
}

// defaultMix is declared before _data in the class and so is initialised first, while `data` still
// holds its pointer. Swapping the declarations would read it after the move.
AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data)
    : defaultMix(data->defaultMix), _data(std::move(data)) {
    // Copied, so SetMix changes this state alone and not the shared skeleton data.
    for (const auto& [pair, duration] : _data->mixes) _mixes.push_back({pair, duration});
}

AnimationState::~AnimationState() = default;

void AnimationState::SetMix(const std::string& from, const std::string& to, float duration) {
    // Pairs are directional: a mix from A to B says nothing about B to A.
    for (auto& m : _mixes) {
        if (m.first.first == from && m.first.second == to) {
            m.second = duration;
            return;
        }
    }
    _mixes.push_back({{from, to}, duration});
}

float AnimationState::GetMix(const Animation& from, const Animation& to) const {
    for (const auto& m : _mixes)
        if (m.first.first == from.Name() && m.first.second == to.Name()) return m.second;
    return defaultMix;
}

// The upper bound also limits how far SetCurrent can grow the track list.
bool AnimationState::ValidTrack(int track) const {
    if (track >= 0 && track < MAX_TRACKS) return true;
    Log::Warning("Skeleton " + _data->name + ": no such animation track: " + std::to_string(track));
    return false;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(_tracks.size())) return nullptr;
    return _tracks[track];
}

// The mix duration is looked up here once, so a later SetMix does not affect entries already made.
// Without a predecessor there is nothing to fade from and it is 0. Only the animation's address is
// kept, so the animation must outlive the entry.
std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, const Animation& animation, bool loop,
                                                     const TrackEntry* last) {
    auto e = std::make_shared<TrackEntry>();
    e->_animation = &animation;
    e->_trackIndex = track;
    e->loop = loop;
    e->mixDuration = last ? GetMix(*last->_animation, animation) : 0.0f;
    return e;
}

// The queued shared pointer keeps the entry alive until its note is delivered, even if the track
// has let go of it.
void AnimationState::Queue(Note note, const std::shared_ptr<TrackEntry>& entry, const EventKey* event) {
    _queue.push_back({note, entry, event});
}

// The flag makes sure End is queued at most once per entry, whichever path drops it.
void AnimationState::EndEntry(const std::shared_ptr<TrackEntry>& entry) {
    if (entry->_ended) return;
    entry->_ended = true;
    Queue(Note::End, entry);
}

// A nested call returns at once; the outer loop reaches the notes it queued because the size is
// read again on each pass. For each note the entry's own listeners run before the state's.
void AnimationState::Drain() {
    if (_draining) return;
    _draining = true;
    // Listeners may change the state (and queue more notes) while this runs.
    for (size_t i = 0; i < _queue.size(); ++i) {
        // Copied because a listener may queue more notes and make the vector reallocate under a
        // reference.
        Queued q = _queue[i];
        TrackEntry& e = *q.entry;
        switch (q.note) {
            case Note::Start:
                e.Start(e);
                Start(e);
                break;
            case Note::Interrupt:
                e.Interrupt(e);
                Interrupt(e);
                break;
            case Note::End:
                e.End(e);
                End(e);
                break;
            case Note::Complete:
                e.Complete(e);
                Complete(e);
                break;
            case Note::Event:
                e.Event(e, *q.event);
                Event(e, *q.event);
                break;
        }
    }
    _queue.clear();
    _draining = false;
}

// Unlinks one entry at a time, so a long queue is not destroyed by recursion, and clears the back
// links because callers may still hold these entries.
void AnimationState::ClearNext(TrackEntry& entry) {
    // Queued entries that never started are dropped silently: they were never shown.
    std::shared_ptr<TrackEntry> next = std::move(entry._next);
    while (next) {
        next->_previous = nullptr;
        next = std::move(next->_next);
    }
}

// Makes the entry current and hands ownership of the old one to it as the source of the
// cross-fade. Interrupt is queued before Start, so listeners hear of the old entry first.
void AnimationState::SetCurrent(int track, std::shared_ptr<TrackEntry> entry, bool interrupt) {
    if (static_cast<int>(_tracks.size()) <= track) _tracks.resize(track + 1);
    std::shared_ptr<TrackEntry> from = std::move(_tracks[track]);
    entry->_previous = nullptr;
    if (from) {
        if (interrupt) Queue(Note::Interrupt, from);
        entry->_mixingFrom = from;
        from->_mixingTo = entry.get();
        entry->mixTime = 0;
    }
    _tracks[track] = entry;
    // An entry with a delay still to run gets its Start from Update when the delay is over.
    if (entry->delay <= 0) Queue(Note::Start, entry);
    _animationsChanged = true;
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    const Animation* a = _data->FindAnimation(name);
    if (!a) {
        Log::Warning("Skeleton " + _data->name + ": animation not found: " + name);
        return nullptr;
    }
    return SetAnimation(track, *a, loop);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const Animation& animation, bool loop) {
    if (!ValidTrack(track)) return nullptr;
    bool interrupt = true;
    std::shared_ptr<TrackEntry> current = GetCurrent(track);
    if (current) {
        // If A was shown, then B and C are set before the next Apply, B is dropped and C fades
        // from A, with the mix duration of the pair A and C.
        if (!current->_applied) {
            // Never shown: drop it and mix from what was there before it.
            std::shared_ptr<TrackEntry> before = std::move(current->_mixingFrom);
            if (before) before->_mixingTo = nullptr;
            _tracks[track] = before;
            Queue(Note::Interrupt, current);
            EndEntry(current);
            ClearNext(*current);
            current = before;
            // The older entry already had its Interrupt when the dropped one replaced it.
            interrupt = false;
        } else {
            ClearNext(*current);
        }
    }
    auto entry = NewEntry(track, animation, loop, current.get());
    SetCurrent(track, entry, interrupt);
    Drain();
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    const Animation* a = _data->FindAnimation(name);
    if (!a) {
        Log::Warning("Skeleton " + _data->name + ": animation not found: " + name);
        return nullptr;
    }
    return AddAnimation(track, *a, loop, delay);
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, const Animation& animation, bool loop,
                                                         float delay) {
    if (!ValidTrack(track)) return nullptr;
    TrackEntry* last = GetCurrent(track).get();
    while (last && last->_next) last = last->_next.get();
    auto entry = NewEntry(track, animation, loop, last);
    if (!last) {
        // On an empty track the entry waits out its delay there; it starts (and says so)
        // once the delay has passed.
        entry->delay = std::max(delay, 0.0f);
        SetCurrent(track, entry, true);
        Drain();
        return entry;
    } else {
        // The queue is a chain owned link by link from the current entry; Update moves its head
        // onto the track.
        last->_next = entry;
        entry->_previous = last;
        // If the last entry completes at 2 and the mix is 0.25, a delay of 0 becomes 1.75 and -0.5
        // becomes 1.25, so the fade ends around the completion. A positive delay is used as given.
        if (delay <= 0) delay = std::max(delay + last->TrackComplete() - entry->mixDuration, 0.0f);
    }
    entry->delay = delay;
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    auto entry = SetAnimation(track, EmptyAnimation(), false);
    if (entry) {
        entry->mixDuration = mixDuration;
        // Ending at the mix duration lets Update take the entry off the track once the fade has
        // been shown.
        entry->trackEnd = mixDuration;
    }
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
    auto entry = AddAnimation(track, EmptyAnimation(), false, delay);
    if (!entry) return nullptr;
    // AddAnimation has already subtracted the pair's mix, so that is added back and the requested
    // one subtracted: completion at 2 with a pair mix of 0.25 gave 1.75, and a requested 0.5 makes
    // it 1.5. On an empty track nothing was subtracted, hence the check for a predecessor.
    if (delay <= 0 && entry->_previous) entry->delay = std::max(entry->delay + entry->mixDuration - mixDuration, 0.0f);
    entry->mixDuration = mixDuration;
    entry->trackEnd = mixDuration;
    return entry;
}

void AnimationState::SetEmptyAnimations(float mixDuration) {
    for (int i = 0; i < static_cast<int>(_tracks.size()); ++i) {
        if (_tracks[i]) SetEmptyAnimation(i, mixDuration);
    }
}

void AnimationState::ClearTrack(int track) {
    std::shared_ptr<TrackEntry> current = GetCurrent(track);
    if (!current) return;
    EndEntry(current);
    ClearNext(*current);
    std::shared_ptr<TrackEntry> entry = current;
    // Ends every entry still fading out below the current one, newest first. The local pointers
    // keep each alive while its link is cut.
    while (entry->_mixingFrom) {
        std::shared_ptr<TrackEntry> from = std::move(entry->_mixingFrom);
        from->_mixingTo = nullptr;
        EndEntry(from);
        entry = from;
    }
    _tracks[track] = nullptr;
    _animationsChanged = true;
    // Delivered last, so listeners find the track already empty and may fill it again.
    Drain();
}

void AnimationState::ClearTracks() {
    bool wasDraining = _draining;
    // Holds back delivery while the tracks are cleared one by one, so no listener runs halfway.
    // Restoring the old value, rather than false, leaves delivery to the outer Drain when a
    // listener made this call.
    _draining = true;
    for (int i = 0; i < static_cast<int>(_tracks.size()); ++i) ClearTrack(i);
    _tracks.clear();
    _draining = wasDraining;
    Drain();
}

void AnimationState::Update(float delta) {
    delta *= timeScale;
    for (int i = 0; i < static_cast<int>(_tracks.size()); ++i) {
        std::shared_ptr<TrackEntry> current = _tracks[i];
        if (!current) continue;
        float currentDelta = delta * current->timeScale;
        float realDelta = delta;
        if (current->delay > 0) {
            current->delay -= currentDelta;
            if (current->delay > 0) continue;
            // Only the time beyond the delay is played: a delay of 0.1 and a step of 0.25 leave
            // 0.15. realDelta is the same remainder with the entry's time scale taken out, for the
            // mix clocks.
            currentDelta = -current->delay;
            realDelta = current->timeScale == 0 ? 0 : currentDelta / current->timeScale;
            current->delay = 0;
            Queue(Note::Start, current);
            _animationsChanged = true;
        }
        std::shared_ptr<TrackEntry> next = current->_next;
        if (next) {
            // The next entry starts once the current one's track time passes its delay; the
            // time left over in this frame goes to the new entry.
            float after = current->trackTime + currentDelta;
            float over = after - next->delay;
            if (over >= 0) {
                // The overshoot is in the old entry's scaled time, so it is divided by that scale
                // before the new entry's scale is applied. At scale 2, an overshoot of 0.1 is 0.05
                // seconds for the next entry.
                float leftover = current->timeScale == 0 ? 0 : over / current->timeScale;
                next->delay = 0;
                // Recorded before the leftover is added, so events within the leftover still fire
                // on the first Apply.
                next->_startTrackTime = next->trackTime;
                next->trackTime += leftover * next->timeScale;
                current->trackTime = after;
                // The next entry is about to own this one through _mixingFrom; keeping this link
                // as well would make a cycle of shared pointers that is never freed.
                current->_next = nullptr;
                SetCurrent(i, next, true);
                // Must follow SetCurrent, which resets mixTime to 0.
                next->mixTime += leftover;
                for (TrackEntry* f = next->_mixingFrom.get(); f && f->_mixingFrom; f = f->_mixingFrom.get())
                    f->mixTime += leftover;
                continue;
            }
        } else if (current->_applied && current->_lastTrackTime >= current->trackEnd && !current->_mixingFrom) {
            // The test uses the time last applied, not the clock, so the end of the fade has
            // reached the skeleton before the entry goes.
            _tracks[i] = nullptr;
            EndEntry(current);
            _animationsChanged = true;
            continue;
        }
        if (current->_startTrackTime < 0) current->_startTrackTime = current->trackTime;
        if (current->_mixingFrom) UpdateMixingFrom(*current, realDelta);
        current->trackTime += currentDelta;
    }
    Drain();
}

// Advances the chain below `to`, oldest first. Mix time runs on the state's clock, while each
// outgoing entry's track time also follows its own time scale.
bool AnimationState::UpdateMixingFrom(TrackEntry& to, float delta) {
    std::shared_ptr<TrackEntry> from = to._mixingFrom;
    if (!from) return true;
    bool finished = UpdateMixingFrom(*from, delta);
    // Set by Apply, not derived from mixTime here, so the old entries stay until a pose at full
    // mix has been written.
    if (to._appliedFullMix) {
        // The new entry has been shown at full weight: everything under it can go.
        to._mixingFrom = nullptr;
        for (std::shared_ptr<TrackEntry> f = from; f; f = f->_mixingFrom) {
            f->_mixingTo = nullptr;
            EndEntry(f);
        }
        _animationsChanged = true;
        return finished;
    }
    if (from->_startTrackTime < 0) from->_startTrackTime = from->trackTime;
    from->trackTime += delta * from->timeScale;
    to.mixTime += delta;
    return false;
}

// Decides for each timeline whether it is the first to key its property, and so blends from the
// setup pose, and whether it keeps its weight while mixing out. It reruns only when the tracks
// change, so holdPrevious has to be set before the Apply that follows such a change.
void AnimationState::ComputeModes() {
    size_t width = std::max(_data->bones.size(), _data->slots.size());
    // One row per property kind, wide enough for a bone or a slot index. With 10 bones and 6
    // slots, the alpha of slot 3 is at 4 * 10 + 3 = 43.
    _keyed.assign(width * PROPERTY_KIND_COUNT, 0);
    auto mark = [&](const PropertyId& id) {
        unsigned char& k = _keyed[static_cast<size_t>(id.kind) * width + id.index];
        bool first = !k;
        k = 1;
        return first;
    };
    std::vector<TrackEntry*> chain;
    for (const auto& current : _tracks) {
        // An entry still waiting out its delay is not applied, so it keys nothing yet.
        if (!current || current->delay > 0) continue;
        chain.clear();
        for (TrackEntry* e = current.get(); e; e = e->_mixingFrom.get()) chain.push_back(e);
        // Oldest first: what mixes out lies under what mixes in.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            TrackEntry* e = *it;
            TrackEntry* to = e->_mixingTo;
            const auto& timelines = e->_animation->Timelines();
            e->_modes.assign(timelines.size(), TrackEntry::Mode::First);
            for (size_t t = 0; t < timelines.size(); ++t) {
                PropertyId ids[2];
                int n = timelines[t]->PropertyIds(ids);
                bool first = false;
                // mark must stand on the left: after `first ||` it would be skipped once one
                // property was new, leaving the second unmarked.
                for (int k = 0; k < n; ++k) first = mark(ids[k]) || first;
                // Fading a property that the incoming entry also keys would dip towards the setup
                // pose. If both hold a bone at 10 degrees, halfway through the outgoing one would
                // give 5 and the incoming one blend that to 7.5; held at full weight, the result
                // stays 10.
                bool held = false;
                if (to) {
                    held = to->holdPrevious ||
                           (first && timelines[t]->GetType() != Timeline::Type::Attachment &&
                            to->_animation->KeysProperty(ids[0]));
                }
                using M = TrackEntry::Mode;
                e->_modes[t] = first ? (held ? M::HoldFirst : M::First) : (held ? M::HoldSubsequent : M::Subsequent);
            }
        }
    }
    _animationsChanged = false;
}

// Needs _modes to match the animation's timelines, so ComputeModes must have run since the entry
// came onto the track.
void AnimationState::ApplyTimelines(TrackEntry& entry, Skeleton& skeleton, float weightMix, float weightHold,
                                    bool attachments) {
    float time = entry.AnimationTime();
    const auto& timelines = entry._animation->Timelines();
    bool mixingOut = entry._mixingTo != nullptr;
    for (size_t t = 0; t < timelines.size(); ++t) {
        using M = TrackEntry::Mode;
        M mode = entry._modes[t];
        MixBlend blend = (mode == M::First || mode == M::HoldFirst) ? MixBlend::Setup : MixBlend::Replace;
        float weight = (mode == M::HoldFirst || mode == M::HoldSubsequent) ? weightHold : weightMix;
        const Timeline& tl = *timelines[t];
        if (tl.GetType() == Timeline::Type::Attachment) {
            // Attachments cannot be faded, so an outgoing entry either still shows its own or
            // gives the slot back: to the setup attachment if it was first there, otherwise to
            // what lower layers left.
            if (!mixingOut || attachments)
                tl.Apply(skeleton, time, 1, blend);
            else if (blend == MixBlend::Setup)
                static_cast<const AttachmentTimeline&>(tl).ApplySetup(skeleton);
            continue;
        }
        tl.Apply(skeleton, time, weight, blend);
    }
}

float AnimationState::ApplyMixingFrom(TrackEntry& to, Skeleton& skeleton) {
    TrackEntry& from = *to._mixingFrom;
    // Older entries go first, because the later ones blend over what they wrote.
    if (from._mixingFrom) ApplyMixingFrom(from, skeleton);
    float mix = to.MixProgress();
    float hold = from.alpha;
    // At a mix of 0.25 with alpha 1, fading timelines get 0.75 and held ones stay at 1.
    ApplyTimelines(from, skeleton, hold * (1 - mix), hold, mix < from.attachmentThreshold);
    // Called even when events are suppressed, as it also keeps the last applied time current and
    // queues Complete.
    QueueEvents(from, mix < from.eventThreshold);
    if (mix >= 1) to._appliedFullMix = true;
    return mix;
}

// Queues the events and completions between the last applied time and now. The lower bound is
// exclusive after the first application, so an event exactly on a frame's time does not fire
// twice.
void AnimationState::QueueEvents(TrackEntry& entry, bool deliverEvents) {
    const auto& events = entry._animation->Events();
    float duration = entry.AnimationEnd();
    float now = entry.trackTime;
    bool firstTime = !entry._applied;
    // Events after `from` fire (at `from` too on the first application). An entry that starts
    // part-way through its animation (its track time set ahead) skips what lies before.
    float from = firstTime ? std::min(entry._startTrackTime >= 0 ? entry._startTrackTime : now, now)
                           : entry._lastTrackTime;
    entry._applied = true;
    entry._lastTrackTime = now;
    // Applying twice at one time (or after the clock was set back) fires nothing again.
    if (!firstTime && from >= now) return;
    // Taken only when something is queued: most frames queue nothing.
    std::shared_ptr<TrackEntry> held;
    auto self = [&]() -> const std::shared_ptr<TrackEntry>& {
        if (!held) held = entry.shared_from_this();
        return held;
    };
    auto fire = [&](float lo, bool includeLo, float hi) {
        if (!deliverEvents) return;
        for (const auto& ev : events) {
            if ((includeLo ? ev.time >= lo : ev.time > lo) && ev.time <= hi) Queue(Note::Event, self(), &ev);
        }
    };
    if (!entry.loop || duration <= 0) {
        // Both ends are clamped to the duration, so a frame stepping from 0.9 to 1.2 over a 1
        // second animation still fires an event at 1. Complete follows once, since the next call
        // starts past the end.
        float lo = std::min(from, duration), hi = std::min(now, duration);
        if (firstTime || hi > lo) fire(lo, firstTime, hi);
        if ((firstTime || from < duration) && now >= duration) Queue(Note::Complete, self());
        else if (entry.loop && duration <= 0) Queue(Note::Complete, self());
        return;
    }
    // Looping: walk every cycle crossed since the last application (bounded, for huge jumps).
    float startCycle = std::floor(from / duration);
    float endCycle = std::floor(now / duration);
    float lo = from - startCycle * duration;
    bool includeLo = firstTime;
    int guard = 0;
    // With a duration of 1, going from 0.8 to 2.3 fires events after 0.8 up to 1, Complete, 0 to
    // 1, Complete, and then 0 to 0.3 below. Each new cycle includes its start, so events keyed at
    // 0 fire on every loop. Beyond 16 cycles the rest are skipped, apart from the last partial
    // one.
    for (float cycle = startCycle; cycle < endCycle && guard < 16; cycle += 1, ++guard) {
        fire(lo, includeLo, duration);
        Queue(Note::Complete, self());
        lo = 0;
        includeLo = true;
    }
    fire(lo, includeLo, now - endCycle * duration);
}

bool AnimationState::Apply(Skeleton& skeleton) {
    if (_animationsChanged) ComputeModes();
    bool applied = false;
    for (const auto& currentPtr : _tracks) {
        if (!currentPtr || currentPtr->delay > 0) continue;
        std::shared_ptr<TrackEntry> current = currentPtr;  // listeners may clear the track
        applied = true;
        float mix = current->alpha;
        // While a cross-fade runs, the entry's alpha is scaled by the mix progress. Past trackEnd
        // with nothing queued the weight is 0, so the entry no longer shows.
        if (current->_mixingFrom)
            mix *= ApplyMixingFrom(*current, skeleton);
        else if (current->trackTime >= current->trackEnd && !current->_next)
            mix = 0;
        // Both weights are the same because a current entry mixes into nothing and so has no held
        // timelines.
        ApplyTimelines(*current, skeleton, mix, mix, true);
        QueueEvents(*current, true);
    }
    // Listeners run only after every track is applied, so their changes cannot disturb the loop
    // above and show from the next Apply.
    Drain();
    return applied;
}

}  // namespace sc
