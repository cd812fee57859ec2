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
    // True from a Prepare that opened a new clip until the update that calls prepareCompleted.
    bool IsAnnouncePending() const { return _announce; }
    // Called when a clip that does not loop reaches its end.
    std::function<void()> loopPointReached;

    void Play();   // prepares first if needed, again when the url changed since
    void Close();  // lets the clip go; the next Play prepares again
    // Back to the start. A stopped clip holds no frame nor decoder: the next Play opens it
    // again from its first frame, without a second prepared callback.
    void Stop();
    void Pause();
    bool IsPlaying() const { return _playing; }

    void SetVolume(float volume);
    float Volume() const { return _volume; }

    // Advances the clip by the frame time.
    void Update(double seconds);

    double Time() const { return _time; }
    double Length() const { return _length; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    // The picture shown; empty while the clip is stopped or not prepared.
    const VideoFrame& Frame() const { return _current; }
    std::uint64_t FrameVersion() const { return _version; }
    int FramesShown() const { return _shown; }

private:
    // Opens the clip at its first picture; false (with a log line) when it cannot.
    bool Open();
    // The next picture becomes the current one; false at the end of the clip.
    bool Advance();
    void LetFramesGo();
    std::filesystem::path Resolve() const;
    std::filesystem::path _openedUrl;  // the url the open clip came from
    VideoDecoder _decoder;
    // Only the picture shown is kept: the next one waits decoded in the decoder until its time.
    VideoFrame _current;
    bool _prepared = false, _announce = false, _playing = false, _ended = false;
    bool _stopped = false;  // prepared, but the decoder and the frame were let go
    int _width = 0, _height = 0;
    double _length = 0;
    double _time = 0;
    float _volume = 1;
    std::uint64_t _version = 0;
    int _shown = 0;
    AudioSource _sound;
};

}  // namespace sc
