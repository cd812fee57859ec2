#pragma once
// libav's error codes as text, for the video decoder's and encoder's error lines.
#include <string>

extern "C" {
#include <libavutil/error.h>
}

namespace sc {

inline std::string AvError(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {0};
    av_strerror(code, buf, sizeof buf);
    return buf;
}

}  // namespace sc
