// What a front end that plays for a person loads from the game's data folder before the game
// starts: the clips, the settings, the music they name (or the tone) and the font of every word.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "app/sound/sound.h"
#include "platform/assets.h"

namespace window {

struct GameData {
    plat::Assets assets;
    nlohmann::json settings;
    sound::Samples music;
};

// False with the reason, naming the file, in why: a front end stops its start there (exit 2).
bool loadGameData(GameData& out, std::string* why);

}  // namespace window
