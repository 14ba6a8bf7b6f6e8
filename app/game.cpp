#include "app/game.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/boot.h"
#include "levels/levels.h"
#include "shell/register.h"

namespace game {

namespace {
// The root's arrays are indexed by a level's number.
constexpr bool numberedInOrder() {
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
    validate(assets);
    return assets;
}

nlohmann::json loadSettings(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SettingsError(path + ": cannot be read");
    try {
        auto j = nlohmann::json::parse(in);
        if (!j.is_object()) throw SettingsError(path + ": not a JSON object");
        return j;
    } catch (const nlohmann::json::parse_error& e) {
        throw SettingsError(path + ": byte " + std::to_string(e.byte) + ": not JSON");
    }
}

std::string dataDir() {
    if (const char* env = std::getenv("ESCAPE_DATA_DIR"); env && *env) return env;
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return ESCAPE_DATA_FROM_EXE;  // no way to know where we stand: try from here
    return (exe.parent_path() / ESCAPE_DATA_FROM_EXE).lexically_normal().string();
}

std::string defaultAssetsDir() { return dataDir() + "/assets"; }
std::string defaultSettingsFile() { return dataDir() + "/settings.json"; }

}  // namespace game
