#pragma once
// Plays a video clip in time: Prepare opens it and decodes the first frame, Play advances it
// with the frame time, and the current picture is an RGBA frame that an interface image
// shows (FrameVersion changes whenever the picture does). The clip's sound track, if any,
// plays through the sound system at the set volume.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/video/video_decoder.h"

namespace sc {

class VideoPlayer {
public:
    VideoPlayer();
    ~VideoPlayer();

    std::filesystem::path url;  // the clip; a relative path is looked up in content/video/
    bool isLooping = true;

    // Opens the clip; the prepared callback follows on the next Update. A clip that cannot
    // be opened logs one line and the player stays unprepared.
    void Prepare();
    bool IsPrepared() const { return _prepared; }
    std::function<void()> prepareCompleted;
    // Called when a clip that does not loop reaches its end.
    std::function<void()> loopPointReached;

    void Play();   // prepares first if needed, again when the url changed since
    void Close();  // lets the clip go; the next Play prepares again
    void Stop();   // back to the start
    void Pause();
    bool IsPlaying() const { return _playing; }

    void SetVolume(float volume);
    float Volume() const { return _volume; }

    // Advances the clip by the frame time.
    void Update(double seconds);

    double Time() const { return _time; }
    double Length() const { return _decoder.Duration(); }
    int Width() const { return _decoder.Width(); }
    int Height() const { return _decoder.Height(); }
    const VideoFrame& Frame() const { return _current; }
    std::uint64_t FrameVersion() const { return _version; }
    int FramesShown() const { return _shown; }

private:
    // Reads the first picture into the current frame and the one after it; false when the
    // clip has none.
    bool ReadFirstFrame();
    bool Advance();
    std::filesystem::path Resolve() const;
    std::filesystem::path _openedUrl;  // the url the open clip came from
    VideoDecoder _decoder;
    VideoFrame _current, _next;
    bool _hasNext = false;
    bool _prepared = false, _announce = false, _playing = false, _ended = false;
    double _time = 0;
    float _volume = 1;
    std::uint64_t _version = 0;
    int _shown = 0;
    AudioSource _sound;
};

}  // namespace sc
