/*
 * Runs render jobs on one thread, started by the first Add. The mutex guards the queue, the
 * finished list and the flags, but is released during Render, so callers can queue or collect
 * meanwhile.
 */
#include "platform/audio/background_synth.h"

#include <algorithm>
#include <utility>

#include "platform/audio/sound_synth.h"
#include "platform/audio/wav_file.h"

namespace sc {

namespace fs = std::filesystem;

BackgroundSynth::~BackgroundSynth() {
    {
        std::lock_guard lock(_mutex);
        // Queued jobs are dropped, while one being rendered is completed before the join returns.
        _stop = true;
        _queue.clear();
    }
    _wake.notify_all();
    if (_thread.joinable()) _thread.join();
}

void BackgroundSynth::Add(std::shared_ptr<Job> job, bool first) {
    {
        std::lock_guard lock(_mutex);
        if (first) _queue.push_front(std::move(job));
        else _queue.push_back(std::move(job));
        if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
    }
    _wake.notify_one();
}

void BackgroundSynth::Hurry(const AudioClip* target) {
    std::lock_guard lock(_mutex);
    auto it = std::find_if(_queue.begin(), _queue.end(), [&](const auto& j) { return j->target.get() == target; });
    // Not found means the job is running, finished or was never queued; at the front there is
    // nothing to move.
    if (it == _queue.end() || it == _queue.begin()) return;
    auto job = *it;
    _queue.erase(it);
    _queue.push_front(std::move(job));
}

std::vector<std::shared_ptr<BackgroundSynth::Job>> BackgroundSynth::TakeFinished() {
    std::lock_guard lock(_mutex);
    return std::exchange(_finished, {});
}

void BackgroundSynth::WaitIdle() {
    std::unique_lock lock(_mutex);
    // An empty queue is not enough, since Run takes a job off before rendering it.
    _idle.wait(lock, [&] { return _queue.empty() && !_running; });
}

bool BackgroundSynth::Busy() {
    std::lock_guard lock(_mutex);
    return !_queue.empty() || _running;
}

void BackgroundSynth::Run() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [&] { return _stop || !_queue.empty(); });
            if (_stop) return;
            job = _queue.front();
            _queue.pop_front();
            _running = true;
        }
        Render(*job);
        {
            std::lock_guard lock(_mutex);
            // Stored under the same lock that clears `_running`, so whoever wakes from WaitIdle
            // finds this job in TakeFinished.
            _finished.push_back(std::move(job));
            _running = false;
        }
        _idle.notify_all();
    }
}

// Only this job's own data and the synthesiser (which keeps no shared state) are touched here;
// errors go back as text for the main thread to log.
void BackgroundSynth::Render(Job& job) {
    auto clip = SoundSynth::RenderScore(job.text, job.name, &job.error);
    if (!clip) return;
    clip->name = job.name;
    job.frames = clip->Frames();
    std::error_code ec;
    fs::create_directories(job.cached.parent_path(), ec);
    bool kept = false;
    if (!ec) {
        fs::path tmp = job.cached;
        tmp += ".tmp";
        if (WavFile::Write(tmp, *clip)) fs::rename(tmp, job.cached, ec);
        else ec = std::make_error_code(std::errc::io_error);
        // Recorded before the remove below, which overwrites `ec`.
        kept = !ec;
        if (!kept) fs::remove(tmp, ec);
    }
    // A track that could not be written stays in memory, as it would without the worker.
    if (!job.onDisk || !kept) job.rendered = std::move(clip);
    // Tells the job's reader that the sound is in `rendered`, not in the file.
    if (!kept) job.onDisk = false;
}

}  // namespace sc
