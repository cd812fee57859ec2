#pragma once
// A video shown in the interface: the player's pictures go into a texture of their own that
// the target RawImage shows. The player advances with the game's frame time.
#include "platform/core/game_object.h"
#include "platform/render/draw_types.h"
#include "platform/video/video_player.h"

namespace sc {

class RawImage;

class VideoSurface : public Behaviour {
public:
    VideoPlayer player;
    RawImage* targetImage = nullptr;  // the image on this object when not set
    bool playOnAwake = false;

    const TextureHandle& texture() const { return _texture; }
    std::uint64_t framesUploaded() const { return _uploads; }
    bool hasTexture() const { return _hasTexture; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Upload();
    void ReleaseTexture();
    TextureHandle _texture;
    bool _hasTexture = false;
    int _w = 0, _h = 0;
    std::uint64_t _version = 0, _uploads = 0;
};

}  // namespace sc
