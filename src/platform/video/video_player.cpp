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
    if (std::filesystem::is_regular_file(url, ec)) return url;
    return Paths::ContentDir() / "video" / url;
}

void VideoPlayer::Prepare() {
    // A new url means a new clip: the one open is closed and the new one announced in turn.
    if (_prepared && url != _openedUrl) Close();
    if (_prepared) return;
    std::string error;
    auto path = Resolve();
    if (!_decoder.Open(path, &error)) {
        Log::Error("Video not loaded: " + error);
        return;
    }
    if (!ReadFirstFrame()) {
        Log::Error("Video not loaded: " + path.filename().string() + ": no picture");
        _decoder.Close();
        return;
    }
    _shown = 1;
    _time = 0;
    _ended = false;
    if (_decoder.HasAudio()) {
        if (auto clip = AudioDecoder::DecodeFile(path)) _sound.clip = clip;
    }
    _sound.SetVolume(_volume);
    _prepared = true;
    _announce = true;
    _openedUrl = url;
}

void VideoPlayer::Close() {
    _playing = false;
    _sound.Stop();
    _sound.clip = nullptr;
    _decoder.Close();
    _prepared = false;
    _announce = false;
    _ended = false;
    _hasNext = false;
    _openedUrl.clear();
}

void VideoPlayer::Play() {
    if (!_prepared || url != _openedUrl) Prepare();
    if (!_prepared || _playing) return;
    if (_ended) Stop(), Prepare();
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
    if (!_prepared) return;
    if (_decoder.Rewind()) ReadFirstFrame();
    _time = 0;
    _shown = 1;
    _ended = false;
}

void VideoPlayer::SetVolume(float volume) {
    _volume = volume < 0 ? 0 : volume > 1 ? 1 : volume;
    _sound.SetVolume(_volume);
}

bool VideoPlayer::ReadFirstFrame() {
    _hasNext = _decoder.ReadFrame(_next);
    if (!_hasNext) return false;
    _current = _next;
    _hasNext = _decoder.ReadFrame(_next);
    ++_version;
    return true;
}

bool VideoPlayer::Advance() {
    if (!_hasNext) return false;
    std::swap(_current, _next);
    _hasNext = _decoder.ReadFrame(_next);
    ++_version;
    ++_shown;
    return true;
}

void VideoPlayer::Update(double seconds) {
    if (_announce) {
        _announce = false;
        if (prepareCompleted) prepareCompleted();
    }
    if (!_playing || !(seconds > 0)) return;
    _time += seconds;
    // Show the latest frame whose time has come; skip the ones a slow frame missed.
    while (_hasNext && _next.time <= _time + 1e-6) Advance();
    if (!_hasNext) {
        const double fr = _decoder.FrameRate();
        const double end = _current.time + (fr > 0 ? 1.0 / fr : 0.0);
        if (_time + 1e-6 < end) return;
        if (isLooping) {
            double over = _time - end;
            if (_decoder.Rewind() && _decoder.ReadFrame(_next)) {
                _hasNext = true;
                Advance();
                _time = over > 0 && over < end ? over : 0.0;
                while (_hasNext && _next.time <= _time + 1e-6) Advance();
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
