// The whole game on the platform: its behaviours, its assets and its settings.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "app/sound/sound.h"
#include "platform/runtime.h"

namespace game {

// The most frames one command renders (the player's frames N, the window's --frames N): a day of
// frames at 30 a second, so the frame arithmetic never overflows.
constexpr int kMostFrames = 2592000;

// Registers every behaviour of the shell and the levels under its symbol's name.
void registerClasses(plat::Library& library);

// The folder of the game's data (assets/ and settings.json): $ESCAPE_DATA_DIR when set, else
// beside the executable as installed (PREFIX/bin/escape, PREFIX/share/escape) or built.
std::string dataDir();
std::string defaultAssetsDir();
std::string defaultSettingsFile();
// Empty when the default data holds what is asked of it (its assets/ folder, its settings.json);
// else why not, naming the folder looked in, the executable it was looked for from, and
// ESCAPE_DATA_DIR, the way to show an executable moved away from its data where it is.
std::string missingData(bool assets, bool settings);

// Checks every level's tables against the authored clips (engine/check.h); throws plat::AssetError
// with "levelN place: what".
void checkTables(const plat::Assets& assets);

// Reads and checks the authored clips against the game's behaviours; throws plat::AssetError
// with "FILE: place: what".
plat::Assets loadAssets(const std::string& dir);

struct SettingsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// The whole of a file into text; false with why: "it is a folder, not a file", the system's reason,
// or "a read error".
bool readFile(const std::string& path, std::string& text, std::string& why);

// Reads the settings file (a JSON object, nested no deeper than the assets may be); throws
// SettingsError with "FILE: what".
nlohmann::json loadSettings(const std::string& path);

// The sound file the settings name as the background music ("music": a path, read from the settings
// file's folder when relative); empty when they name none. Throws SettingsError when "music" is not
// a path.
std::string musicFile(const nlohmann::json& settings, const std::string& settingsPath);
// That file decoded; none when the settings name none (the window then plays a tone of its own).
// Throws SettingsError with "MUSICFILE: cannot read the music: what".
std::optional<sound::Samples> loadMusic(const nlohmann::json& settings, const std::string& settingsPath);

}  // namespace game
