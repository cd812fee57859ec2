// The page has no PNG encoder; its pictures are taken by the browser (the page's screenshot).
#include "platform/core/log.h"
#include "platform/render/render_backend.h"

namespace sc {

bool WritePng(const std::string& path, int, int, const std::vector<std::uint8_t>&) {
    Log::Warning("No PNG is written in the browser build: " + path);
    return false;
}

}  // namespace sc
