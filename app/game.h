// The whole game on the platform: its behaviours, its assets and its settings.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/runtime.h"

namespace game {

// Registers every behaviour of the shell and the levels under its symbol's name.
void registerClasses(plat::Library& library);

std::string defaultAssetsDir();
std::string defaultSettingsFile();

// Reads and checks the authored clips against the game's behaviours; throws plat::AssetError
// with "FILE: place: what".
plat::Assets loadAssets(const std::string& dir);

struct SettingsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// Reads the settings file (a JSON object); throws SettingsError naming the file.
nlohmann::json loadSettings(const std::string& path);

}  // namespace game
