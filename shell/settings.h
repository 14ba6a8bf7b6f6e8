// The build's fixed configuration, read from the runtime's settings (app/settings.json).
#pragma once

#include <string>

namespace shell::settings {

// ads.<key>: the ad-unit identifiers and the publisher key; "" when the settings lack it.
std::string ad(const std::string& key);
// Entry k (from 1) of the list `list` ("walkthroughs", "storePages"); "" when there is none.
std::string address(const std::string& list, int k);

}  // namespace shell::settings
