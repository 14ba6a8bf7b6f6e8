/*
 * Builds a runtime in a fixed order: behaviours, settings, randomness, the caller's hook, and in
 * boot the start. validate repeats the registration on a throwaway library, so assets are checked
 * against the class names a run would have.
 */
#include "app/boot.h"

#include "app/game.h"

namespace game {

namespace {

void registerAll(plat::Library& library, const Classes& classes) {
    registerClasses(library);
    // Calling an empty std::function throws, and validate's default argument is one.
    if (classes) classes(library);
}

}  // namespace

void validate(const plat::Assets& assets, const Classes& classes) {
    plat::Library library;
    registerAll(library, classes);
    assets.validate(library.classNames());
    checkTables(assets);
}

std::unique_ptr<plat::Runtime> assemble(const plat::Assets& assets, const Boot& boot) {
    auto rt = std::make_unique<plat::Runtime>(
        assets, plat::Options{.storePath = boot.storePath, .storeMedium = boot.storeMedium, .warn = boot.warn, .architecture = boot.architecture});
    registerAll(rt->library, boot.classes);
    rt->settings = boot.settings ? *boot.settings : loadSettings(defaultSettingsFile());
    if (boot.fixedDraw)
        rt->random.fix(*boot.fixedDraw);
    else if (boot.seed)
        rt->random.seed(*boot.seed);
    // Runs last, so the hook can override the settings and draws chosen above.
    if (boot.prepare) boot.prepare(*rt);
    return rt;
}

std::unique_ptr<plat::Runtime> boot(const plat::Assets& assets, const Boot& boot) {
    auto rt = assemble(assets, boot);
    rt->start();
    return rt;
}

}  // namespace game
