/*
 * Turns a sound name into a shared clip: the name is checked, looked up in the content folders,
 * loaded or rendered, then remembered so later calls get the same object. Scores go through
 * RenderCached, which reuses a WAV from the cache folder, renders on the spot, or returns a
 * pending clip and creates a job for the worker. CollectFinished later fills that same clip in
 * place. The maps have no lock, so these calls belong on the main thread; the worker is handed
 * only jobs.
 */
#include "platform/audio/audio_clips.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "platform/audio/audio_decoder.h"
#include "platform/audio/background_synth.h"
#include "platform/audio/sound_synth.h"
#include "platform/audio/wav_file.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"

namespace sc {

namespace fs = std::filesystem;

namespace {

std::map<std::string, AudioClipPtr>& Cache() {
    static std::map<std::string, AudioClipPtr> cache;
    return cache;
}

const char* kFolders[] = {"sounds", "music"};
const char* kExtensions[] = {".json", ".wav", ".ogg"};

// Letters, digits, '_' and '-' only: a name that is joined into a path then holds no separator or
// dot and cannot lead out of the content folders.
bool ValidName(const std::string& name) {
    if (name.empty() || name.size() > 128) return false;
    return std::all_of(name.begin(), name.end(), [](char ch) {
        return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-';
    });
}

// The order of the two arrays settles which file wins when several share a name: folder first,
// then extension. So sounds/hit.ogg is taken before music/hit.json, and within one folder a score
// is taken before a WAV.
std::optional<fs::path> Find(const std::string& name) {
    fs::path root = Paths::ContentDir() / "audio";
    for (const char* folder : kFolders)
        for (const char* ext : kExtensions) {
            fs::path p = root / folder / (name + ext);
            std::error_code ec;
            if (fs::is_regular_file(p, ec)) return p;
        }
    return std::nullopt;
}

bool& Background() {
    static bool on = false;
    return on;
}

BackgroundSynth& Worker() {
    static BackgroundSynth worker;
    return worker;
}

// Music tracks asked for while their score is not rendered: queued only when first played.
std::map<const AudioClip*, std::shared_ptr<BackgroundSynth::Job>>& Waiting() {
    // The raw pointer is a sound key because the job's `target` owns the clip for as long as the
    // entry exists.
    static std::map<const AudioClip*, std::shared_ptr<BackgroundSynth::Job>> waiting;
    return waiting;
}

FrameSystem& Collector() {
    static FrameSystem system(FramePhase::Update, [] { AudioClips::CollectFinished(); });
    return system;
}

// A rendered score is kept as WAV in the cache folder, named by a hash of its text, so a
// changed score (or synthesiser) renders again and an unchanged one loads at once.
// With `onDisk`, a clip whose WAV is (or could be put) in the cache comes back without its samples.
AudioClipPtr RenderCached(const std::string& text, const std::string& name, std::string* error,
                          bool onDisk = false) {
    std::ostringstream key;
    key << std::hex << std::hash<std::string>{}(text + SoundSynth::kVersion);
    fs::path cached = Paths::CacheDir() / "audio" / (name + "-" + key.str() + ".wav");
    std::error_code ec;
    if (fs::is_regular_file(cached, ec)) {
        // A cached file that cannot be read falls through and the score is rendered again.
        if (auto clip = onDisk ? WavFile::ReadHeader(cached) : WavFile::Read(cached)) {
            clip->name = name;
            return clip;
        }
    }
    // `error` is not set on this path: nothing has been rendered yet, so a failure shows up later
    // in the log written by CollectFinished.
    if (Background()) {
        auto pending = std::make_shared<AudioClip>();
        pending->name = name;
        pending->pending = true;
        auto job = std::make_shared<BackgroundSynth::Job>();
        job->text = text;
        job->name = name;
        job->cached = cached;
        job->target = pending;
        job->onDisk = onDisk;
        // A track to be left on disk knows its file already; only its length is missing.
        if (onDisk) pending->file = cached;
        Collector().Install();
        if (onDisk) Waiting()[pending.get()] = job;
        else Worker().Add(job);
        return pending;
    }
    auto clip = SoundSynth::RenderScore(text, name, error);
    if (!clip) return nullptr;
    fs::create_directories(cached.parent_path(), ec);
    if (!ec) {
        // Written under a temporary name and renamed when complete, so an interrupted write leaves
        // no partial WAV under the name that the lookup above accepts.
        fs::path tmp = cached;
        tmp += ".tmp";
        if (WavFile::Write(tmp, *clip)) fs::rename(tmp, cached, ec);
        if (ec) fs::remove(tmp, ec);
        if (!ec && onDisk) {
            // If the header cannot be read back, the rendered clip is returned with its samples
            // instead.
            if (auto header = WavFile::ReadHeader(cached)) {
                header->name = name;
                return header;
            }
        }
    }
    return clip;
}

std::map<std::string, AudioClipPtr>& OnDiskCache() {
    static std::map<std::string, AudioClipPtr> cache;
    return cache;
}

}  // namespace

AudioClipPtr AudioClips::LoadFile(const fs::path& path, std::string* error) {
    std::string ext = path.extension().string();
    std::string name = path.stem().string();
    if (ext == ".json") {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            if (error) *error = "cannot open " + path.string();
            return nullptr;
        }
        std::stringstream text;
        text << in.rdbuf();
        // With background synthesis on, the clip returned here may still be pending.
        return RenderCached(text.str(), name, error);
    }
    std::shared_ptr<AudioClip> clip =
        ext == ".wav" ? WavFile::Read(path, error) : AudioDecoder::DecodeFile(path, error);
    if (clip) clip->name = name;
    return clip;
}

AudioClipPtr AudioClips::TryGet(const std::string& name, std::string* error) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    if (!ValidName(name)) {
        if (error) *error = "bad sound name '" + name + "'";
        return nullptr;
    }
    auto path = Find(name);
    if (!path) {
        if (error) *error = "no sound named '" + name + "'";
        return nullptr;
    }
    auto clip = LoadFile(*path, error);
    if (clip) cache[name] = clip;
    return clip;
}

AudioClipPtr AudioClips::OnDisk(const std::string& name) {
    // Kept apart from Cache(), because the same name may be wanted both fully loaded and as a clip
    // that stays in its file.
    auto& cache = OnDiskCache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto path = ValidName(name) ? Find(name) : std::nullopt;
    AudioClipPtr clip;
    std::string error;
    if (path && path->extension() == ".json") {
        std::ifstream in(*path, std::ios::binary);
        std::stringstream text;
        if (in) text << in.rdbuf();
        if (in) clip = RenderCached(text.str(), name, &error, true);
    } else if (path && path->extension() == ".wav") {
        if (auto header = WavFile::ReadHeader(*path, &error)) {
            header->name = name;
            clip = header;
        }
    }
    if (!clip) return Get(name);  // an OGG file, or what Get reports
    cache[name] = clip;
    return clip;
}

AudioClipPtr AudioClips::Get(const std::string& name) {
    std::string error;
    if (auto clip = TryGet(name, &error)) return clip;
    Log::Error("Sound not loaded: " + error);
    auto empty = std::make_shared<AudioClip>();
    empty->name = name;
    // The empty clip is cached as well, so a missing sound is searched for and logged once, not at
    // every request, until ClearCache.
    Cache()[name] = empty;
    return empty;
}

std::vector<AudioClipPtr> AudioClips::List(const std::string& name) {
    std::vector<AudioClipPtr> clips;
    for (int i = 1; i <= 99; ++i) {
        const std::string member = name + "_" + std::to_string(i);
        // A member that exists only in the cache counts too. A file that fails to load does not
        // end the list: Get puts an empty clip in its place.
        if (!Find(member) && !Cache().count(member)) break;
        clips.push_back(Get(member));
    }
    return clips;
}

std::vector<std::string> AudioClips::Names() {
    // The set sorts the names and merges duplicates, such as one stem present as both .json and
    // .wav.
    std::set<std::string> names;
    fs::path root = Paths::ContentDir() / "audio";
    for (const char* folder : kFolders) {
        std::error_code ec;
        for (fs::directory_iterator it(root / folder, ec), end; !ec && it != end; it.increment(ec)) {
            std::string ext = it->path().extension().string();
            if (std::find(std::begin(kExtensions), std::end(kExtensions), ext) != std::end(kExtensions) &&
                ValidName(it->path().stem().string()))
                names.insert(it->path().stem().string());
        }
    }
    return {names.begin(), names.end()};
}

void AudioClips::SetBackgroundSynthesis(bool on) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // The page has no threads (the worker could not start, and the sound's caller would get the
    // error): its scores render at once, as in a headless run.
    on = false;
#endif
    // Affects later requests only; jobs already queued still run and are collected.
    Background() = on;
}

// A pending track may be in one of two places. If it is still in Waiting(), this is the call that
// queues it at all, ahead of the others; otherwise its job already went to the worker, which moves
// it forward if it has not started.
void AudioClips::Hurry(const AudioClip* clip) {
    if (!clip || !clip->pending) return;
    auto& waiting = Waiting();
    if (auto it = waiting.find(clip); it != waiting.end()) {
        Worker().Add(it->second, true);
        waiting.erase(it);
        return;
    }
    Worker().Hurry(clip);
}

void AudioClips::CollectFinished() {
    // The clip is filled through the job's non-const `target`, the same object callers hold as
    // const, so their pointers see the sound without asking again.
    for (const auto& job : Worker().TakeFinished()) {
        AudioClip& clip = *job->target;
        // Cleared for failed jobs too; otherwise a player waiting for the clip would wait forever.
        clip.pending = false;
        if (!job->error.empty()) {
            Log::Error("Sound not loaded: " + job->error);
        } else if (job->rendered) {
            clip.sampleRate = job->rendered->sampleRate;
            clip.channels = job->rendered->channels;
            clip.samples = std::move(job->rendered->samples);
            // The samples are in memory now, so the path set when the track was requested must no
            // longer mark it as left on disk.
            clip.file.clear();
        } else if (auto header = WavFile::ReadHeader(job->cached)) {
            clip.sampleRate = header->sampleRate;
            clip.channels = header->channels;
            clip.file = header->file;
            clip.fileFrames = header->fileFrames;
        }
    }
}

// Waits only for queued jobs. Tracks in Waiting() were never handed to the worker, so they stay
// pending.
void AudioClips::FinishBackgroundWork() {
    Worker().WaitIdle();
    CollectFinished();
}

void AudioClips::ClearCache() {
    // Clips already handed out live on through their shared pointers, but the next request for a
    // name builds a new object.
    Cache().clear();
    OnDiskCache().clear();
}

}  // namespace sc
