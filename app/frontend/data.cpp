/*
 * Loads the assets, then the settings, then the music those settings name, and the font last. A
 * failure returns at once with the reason in why and leaves in out whatever was loaded before it.
 */
#include "app/frontend/data.h"

#include "app/frontend/tone.h"
#include "app/game.h"
#include "app/render/font.h"

namespace window {

bool loadGameData(GameData& out, std::string* why) {
    try {
        out.assets = game::loadAssets(game::defaultAssetsDir());
        out.settings = game::loadSettings(game::defaultSettingsFile());
        // a file named that cannot be read or decoded stops the start
        out.music = musicSamples(game::loadMusic(out.settings, game::defaultSettingsFile()));
    } catch (const plat::AssetError& e) {
        *why = e.what();
        return false;
    } catch (const game::SettingsError& e) {
        *why = e.what();
        return false;
    }
    return render::font::load(game::dataDir() + "/" + render::font::kFileInData, why);
}

}  // namespace window
