/*
 * Finds the game's data, reads and checks it, and passes registration and table checks on to the
 * levels. The default paths are built on dataDir. loadAssets validates what it read before
 * returning it. loadSettings comes before loadMusic, which takes the file's name from the settings
 * and resolves a relative one against the settings file's folder.
 */
#include "app/game.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/boot.h"
#include "levels/levels.h"
#include "platform/jsondepth.h"
#include "shell/register.h"

namespace game {

namespace {
// The root's arrays are indexed by a level's number.
constexpr bool numberedInOrder() {
    // Evaluated while compiling: if the second entry had number 3, k = 1 would find 3 instead of 2
    // and the static_assert below would stop the build.
    for (int k = 0; k < levels::kCount; ++k)
        if (levels::kAll[k].number != k + 1) return false;
    return true;
}
static_assert(numberedInOrder(), "levels/levels.h lists the levels as 1, 2, 3, ... in order");
}  // namespace

void registerClasses(plat::Library& library) {
    shell::registerClasses(library);
    for (const levels::Level& l : levels::kAll) l.registerClasses(library);
}

void checkTables(const plat::Assets& assets) {
    for (const levels::Level& l : levels::kAll) l.checkTables(assets);
}

plat::Assets loadAssets(const std::string& dir) {
    plat::Assets assets = plat::Assets::load({dir});
    // Goes through app/boot.cpp, which registers the classes in a library of its own and comes
    // back to checkTables, so that function must not call loadAssets.
    validate(assets);
    return assets;
}

bool readFile(const std::string& path, std::string& text, std::string& why) {
    std::error_code ec;
    // Asked first because a folder may open as a stream and fail only when read. With ec given, a
    // missing path yields false instead of throwing, and the open below reports it.
    if (std::filesystem::is_directory(path, ec)) {
        why = "it is a folder, not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // errno must be read before another library call can change it.
        why = std::strerror(errno);
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) {
        why = "a read error";
        return false;
    }
    // An empty file only sets failbit on s, so it counts as read and gives empty text.
    text = s.str();
    return true;
}

nlohmann::json loadSettings(const std::string& path) {
    auto no = [&](const std::string& why) { return SettingsError(path + ": " + why); };
    std::string text, why;
    if (!readFile(path, text, why)) throw no("cannot read the settings: " + why);
    // Measured on the raw text, so the parser never meets input nested beyond the limit.
    if (auto at = plat::nestsTooDeep(text))
        throw no("byte " + std::to_string(*at) + ": the settings nest more than " +
                 std::to_string(plat::kMostJsonNesting) + " levels deep");
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw no(std::string("the settings are not JSON: ") + e.what());
    }
    // Text such as [] or 3 is valid JSON and gets this far, but has no keys to look up.
    if (!j.is_object()) throw no("the settings must be a JSON object");
    return j;
}

#ifdef __EMSCRIPTEN__
// The executable's folder: under node the script's own (escape.js beside its escape.wasm); in the
// page /bin, so the data preloaded into /share/escape stands where an installed game's does.
EM_JS(int, escape_exe_dir, (char* out, int size), {
    var dir = (typeof process === 'object' && typeof __dirname === 'string') ? __dirname : '/bin';
    return stringToUTF8(dir, out, size);
});
#endif

std::string dataDir() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("ESCAPE_DATA_DIR"); env && *env) return env;
    std::error_code ec;
#ifdef __EMSCRIPTEN__
    char dir[4096];
    escape_exe_dir(dir, sizeof dir);
    // The last name is there only for parent_path to drop below; ec stays clear on this branch.
    std::filesystem::path exe = std::filesystem::path(dir) / "escape";
#else
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
#endif
    if (ec) return ESCAPE_DATA_FROM_EXE;  // no way to know where we stand: try from here
    // Folds the dots without touching the disk: /opt/bin/escape with the offset ../share/escape
    // gives /opt/share/escape.
    return (exe.parent_path() / ESCAPE_DATA_FROM_EXE).lexically_normal().string();
}

std::string defaultAssetsDir() { return dataDir() + "/assets"; }
std::string defaultSettingsFile() { return dataDir() + "/settings.json"; }

std::string missingData(bool assets, bool settings) {
    std::error_code ec;
    std::string lacks;
    if (assets && !std::filesystem::is_directory(defaultAssetsDir(), ec)) lacks = "assets/";
    if (settings && !std::filesystem::exists(defaultSettingsFile(), ec))
        lacks += (lacks.empty() ? "" : " and ") + std::string("settings.json");
    if (lacks.empty()) return "";
    const std::string holds = "the folder that holds assets/ and settings.json";
    if (const char* env = std::getenv("ESCAPE_DATA_DIR"); env && *env)
        return "ESCAPE_DATA_DIR is " + std::string(env) + ", which has no " + lacks + "; set it to " + holds;
    // This call sets ec afresh, so the test below sees its outcome and not that of the folder
    // checks above.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return "no game data at " + dataDir() + " (no " + lacks + " there), where it is looked for beside the executable" +
           (ec ? std::string() : " " + exe.string()) + "; set ESCAPE_DATA_DIR to " + holds;
}

std::string musicFile(const nlohmann::json& settings, const std::string& settingsPath) {
    auto it = settings.find("music");
    if (it == settings.end()) return "";
    // A missing key means no music, but a key holding an empty string, a number or null is an
    // error.
    if (!it->is_string() || it->get<std::string>().empty())
        throw SettingsError(settingsPath + ": music must be the path of a sound file (Ogg Vorbis or WAV), not " +
                            it->dump());
    std::filesystem::path p = it->get<std::string>();
    // With settings in /data/settings.json, "music/a.ogg" becomes /data/music/a.ogg, whatever the
    // working directory is.
    if (p.is_relative()) p = std::filesystem::path(settingsPath).parent_path() / p;
    return p.lexically_normal().string();
}

std::optional<sound::Samples> loadMusic(const nlohmann::json& settings, const std::string& settingsPath) {
    std::string file = musicFile(settings, settingsPath);
    if (file.empty()) return std::nullopt;
    try {
        return sound::decodeFile(file);
    } catch (const sound::Error& e) {
        // decodeFile's message begins with the file
        std::string why = e.what();
        // Cuts the file's name and the two characters after it, so that "/m/a.ogg: no data" leaves
        // "no data" and the new message names the file once.
        if (why.rfind(file + ": ", 0) == 0) why = why.substr(file.size() + 2);
        throw SettingsError(file + ": cannot read the music: " + why);
    }
}

}  // namespace game
