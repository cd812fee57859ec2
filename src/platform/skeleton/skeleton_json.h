#pragma once
// Reads skeleton files (JSON, described in docs/skeleton-format.md). Files are content and may
// be hand-written: any problem gives one error line naming the file and the place, and no data.
#include <memory>
#include <string>

#include "platform/skeleton/skeleton_data.h"

namespace sc {

// Loads and checks a whole file. On failure logs "Skeleton file <path>: <problem>", stores the
// problem in `error` when given and returns nullptr.
std::shared_ptr<SkeletonData> LoadSkeletonFile(const std::string& path, std::string* error = nullptr);
// Same for text already in memory; `sourceName` names it in the error line.
std::shared_ptr<SkeletonData> ParseSkeletonJson(const std::string& text, const std::string& sourceName,
                                                std::string* error = nullptr);

}  // namespace sc
