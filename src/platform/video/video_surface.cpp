#include "platform/video/video_surface.h"

#include "platform/core/time.h"
#include "platform/render/sprite.h"
#include "platform/render/texture_store.h"
#include "platform/ui/graphic.h"

namespace sc {

void VideoSurface::Awake() {
    if (!targetImage) targetImage = GetComponent<RawImage>();
}

void VideoSurface::Start() {
    if (playOnAwake) player.Play();
}

void VideoSurface::Update() {
    player.Update(Time::deltaTime());
    // A stopped clip holds no frame: its last picture stays shown (a closing popup) until the
    // surface is hidden.
    if (!player.Frame().rgba.empty() && player.IsPrepared() &&
        (player.FrameVersion() != _version || !_hasTexture))
        Upload();
}

// A hidden surface keeps no texture: the next update after it shows again uploads the picture.
void VideoSurface::OnDisable() {
    player.Pause();
    ReleaseTexture();
}

void VideoSurface::OnDestroy() {
    player.Stop();
    ReleaseTexture();
}

void VideoSurface::ReleaseTexture() {
    if (!_hasTexture) return;
    TextureStore::Instance().Release(_texture);
    _hasTexture = false;
    if (targetImage && targetImage->texture.artName.empty() && targetImage->texture.texture == _texture)
        targetImage->texture = Sprite{};
}

void VideoSurface::Upload() {
    const VideoFrame& f = player.Frame();
    // A 320 by 180 frame must hold 230400 bytes, since the store reads the buffer by its
    // dimensions. Returning here leaves _version alone, so the next Update tries again.
    if (f.width <= 0 || f.height <= 0 || f.rgba.size() != std::size_t(f.width) * f.height * 4) return;
    TextureStore& store = TextureStore::Instance();
    // Update hands over pixels without dimensions, so a new size needs a new texture.
    if (_hasTexture && (f.width != _w || f.height != _h)) {
        store.Release(_texture);
        _hasTexture = false;
    }
    if (!_hasTexture) {
        _texture = store.Create(f.width, f.height, f.rgba.data(), true);
        // A white handle counts as no texture: the image keeps what it showed, and the next
        // picture tries Create again.
        _hasTexture = !_texture.IsWhite();
        _w = f.width;
        _h = f.height;
    } else {
        store.Update(_texture, f.rgba.data());
    }
    _version = player.FrameVersion();
    ++_uploads;
    if (targetImage && _hasTexture) targetImage->texture = Sprite::FromTexture(_texture);
}

}  // namespace sc
