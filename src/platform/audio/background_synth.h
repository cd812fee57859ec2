#pragma once
// The worker thread that renders sound scores into the cache folder while the game runs, so
// the first frame never waits for the synthesiser. Jobs run one at a time in queue order; the
// main thread collects what is done and fills in the clips (platform/audio/audio_clips.cpp).
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace sc {

class BackgroundSynth {
public:
    struct Job {
        std::string text, name;
        std::filesystem::path cached;  // the WAV it is written to
        std::shared_ptr<AudioClip> target;
        bool onDisk = false;  // a music track: written, not kept in memory
        // Filled by the worker.
        std::shared_ptr<AudioClip> rendered;
        std::size_t frames = 0;
        std::string error;
    };

    ~BackgroundSynth();
    void Add(std::shared_ptr<Job> job, bool first = false);
    // Moves the job of this clip to the front if it has not started.
    void Hurry(const AudioClip* target);
    // The jobs that finished since the last call, in the order they finished.
    std::vector<std::shared_ptr<Job>> TakeFinished();
    // Blocks until the queue is empty and nothing is running.
    void WaitIdle();
    bool Busy();

private:
    void Run();
    static void Render(Job& job);

    std::mutex _mutex;
    std::condition_variable _wake, _idle;
    std::deque<std::shared_ptr<Job>> _queue;
    std::vector<std::shared_ptr<Job>> _finished;
    bool _running = false, _stop = false;
    std::thread _thread;
};

}  // namespace sc
