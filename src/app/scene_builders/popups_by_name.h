#pragma once
// The popups `shot --popup` can show, by name.
#include <string>

namespace sc {

// The names, ending in nullptr, and the request for one with sample data; false when the name
// is unknown.
const char* const* PopupNames();
bool RequestPopupByName(const std::string& name);

}  // namespace sc
