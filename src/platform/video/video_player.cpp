/*
 * Turns elapsed seconds into the clip's current picture by pulling frames from the decoder as
 * their times come due. Open leaves the first frame showing, and Update then drives everything:
 * the pending announcement, the clock, frame steps, and the loop or the end. Stop gives back
 * decoder, picture and sound but keeps the clip prepared, so Play or Prepare reopens it; Close
 * forgets the clip entirely.
 */
#include "platform/video/video_player.h"

#include <utility>

#include "platform/audio/audio_decoder.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"

namespace sc {

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

std::filesystem::path VideoPlayer::Resolve() const {
    if (url.is_absolute()) return url;
    std::error_code ec;
    // The error_code overload reports failure as false instead of throwing. A relative url that
    // exists from the working directory wins over the content folder.
    if (std::filesystem::is_regular_file(url, ec)) return url;
    return Paths::ContentDir() / "video" / url;
}

void VideoPlayer::Prepare() {
    // A new url means a new clip: the one open is closed and the new one announced in turn.
    if (_prepared && url != _openedUrl) Close();
    if (_prepared) {
        if (_stopped) Open();
        return;
    }
    if (!Open()) return;
    _prepared = true;
    _announce = true;
    _openedUrl = url;
}

bool VideoPlayer::Open() {
    std::string error;
    auto path = Resolve();
    if (!_decoder.Open(path, &error)) {
        Log::Error("Video not loaded: " + error);
        Close();
        return false;
    }
    if (!_decoder.ReadFrame(_current)) {
        Log::Error("Video not loaded: " + path.filename().string() + ": no picture");
        Close();
        return false;
    }
    // Neither Stop nor Close resets the version, so a viewer comparing numbers also notices the
    // picture of a reopened clip.
    ++_version;
    _width = _decoder.Width();
    _height = _decoder.Height();
    _length = _decoder.Duration();
    _shown = 1;
    _time = 0;
    _ended = false;
    _stopped = false;
    if (_decoder.HasAudio()) {
        if (auto clip = AudioDecoder::DecodeFile(path)) _sound.clip = clip;
    }
    _sound.SetVolume(_volume);
    return true;
}

void VideoPlayer::LetFramesGo() {
    _decoder.Close();
    VideoFrame none;
    // Swapping with an empty frame frees the pixel buffer when `none` goes out of scope; clearing
    // the vector would keep its capacity.
    std::swap(_current, none);
    _sound.clip = nullptr;
}

void VideoPlayer::Close() {
    _playing = false;
    _sound.Stop();
    LetFramesGo();
    _prepared = false;
    _announce = false;
    _ended = false;
    _stopped = false;
    _width = _height = 0;
    _length = 0;
    _openedUrl.clear();
}

void VideoPlayer::Play() {
    if (!_prepared || url != _openedUrl) Prepare();
    if (!_prepared || _playing) return;
    // Stop clears the ended flag and marks the clip stopped, so the next line reopens it at its
    // first frame.
    if (_ended) Stop();
    if (_stopped && !Open()) return;
    _playing = true;
    if (_sound.clip) {
        _sound.loop = isLooping;
        _sound.Play();
    }
}

void VideoPlayer::Pause() {
    _playing = false;
    _sound.Stop();
}

void VideoPlayer::Stop() {
    _playing = false;
    _sound.Stop();
    _time = 0;
    _ended = false;
    if (!_prepared || _stopped) return;
    LetFramesGo();
    _shown = 0;
    _stopped = true;
}

void VideoPlayer::SetVolume(float volume) {
    _volume = volume < 0 ? 0 : volume > 1 ? 1 : volume;
    _sound.SetVolume(_volume);
}

bool VideoPlayer::Advance() {
    if (!_decoder.ReadFrame(_current)) return false;
    ++_version;
    ++_shown;
    return true;
}

void VideoPlayer::Update(double seconds) {
    if (_announce) {
        // Cleared before the call, so a callback that prepares another url keeps the new
        // announcement for the next update.
        _announce = false;
        if (prepareCompleted) prepareCompleted();
    }
    if (!_playing || !(seconds > 0)) return;
    _time += seconds;
    // Show the latest frame whose time has come.
    double next = 0;
    auto due = [&] { return _decoder.NextFrameTime(next) && next <= _time + 1e-6; };
    while (due()) Advance();
    if (!_decoder.NextFrameTime(next)) {
        const double fr = _decoder.FrameRate();
        // The last frame is held for its own duration: at 30 frames per second, a last frame at
        // 1.9667 s ends the clip at 2.0 s.
        const double end = _current.time + (fr > 0 ? 1.0 / fr : 0.0);
        if (_time + 1e-6 < end) return;
        if (isLooping) {
            double over = _time - end;
            if (_decoder.Rewind() && Advance()) {
                // The overshoot carries into the next round, so 2.01 s in a 2 s clip resumes at
                // 0.01 s. An overshoot of a whole clip or more restarts at zero.
                _time = over > 0 && over < end ? over : 0.0;
                while (due()) Advance();
            } else {
                _playing = false;
            }
        } else {
            _playing = false;
            _ended = true;
            _sound.Stop();
            if (loopPointReached) loopPointReached();
        }
    }
}

}  // namespace sc
