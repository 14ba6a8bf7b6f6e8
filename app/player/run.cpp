/*
 * Reads the words of a headless run into a Config, prepares the game from it and plays the script
 * on it. parseArgs matches words against kOptions; runChecked then tests each input in turn and
 * ends with status 2 at the first one refused. Only after that is the runtime assembled, with a
 * Session attached before it starts, so that the start's own log lines are caught. A failed script
 * line or a throw at start gives status 1. The screenshot comes last and is tried after a failed
 * script too, so it shows the state the run stopped in.
 */
#include "app/player/run.h"

#include <charconv>
#include <chrono>
#include <iostream>
#include <memory>

#include "app/boot.h"
#include "app/game.h"
#include "app/player/player.h"
#include "app/player/script.h"
#include "app/player/session.h"
#include "app/player/testkit.h"
#include "app/render/font.h"
#include "app/render/render.h"
#include "platform/runtime.h"

namespace player {

namespace {

// A name may have several rows, told apart by the fixed start of their values, as --random has.
// The first row whose fixed start matches is taken, so a row without one would hide later rows of
// the same name.
constexpr Option kOptions[] = {
    {"--store", "FILE", Option::Sets::Store},
    {"--random", "seed:N", Option::Sets::Seed},
    {"--random", "fixed:R", Option::Sets::Fixed},
    {"--arch", "NAME", Option::Sets::Arch},
    {"--settings", "FILE", Option::Sets::Settings},
    {"--assets", "DIR", Option::Sets::Assets},
    {"--trace", "", Option::Sets::Trace},
    {"--screenshot", "FILE", Option::Sets::Screenshot},
    {"--screenshot-size", "WxH", Option::Sets::ShotSize},
};

// The most pixels a side of a screenshot may have: a picture of that size still fits in memory.
constexpr int kMostShotSide = 8192;

// The fixed start of a value, "seed:" of "seed:N"; what follows it is what the run gives.
std::string_view fixedPart(std::string_view value) {
    // "FILE" has no colon and gives an empty part. Every value starts with an empty part, so such
    // a row takes any value.
    size_t colon = value.rfind(':');
    return colon == std::string_view::npos ? std::string_view{} : value.substr(0, colon + 1);
}

}  // namespace

std::span<const Option> options() { return kOptions; }

// cfg is filled while the words are read, so after false it may be half set. A repeated option
// overwrites the earlier one, while a second script is refused. err may be null.
bool parseArgs(const std::vector<std::string>& args, Config& cfg, std::string* err) {
    auto fail = [&](const std::string& why) {
        if (err) *err = why;
        return false;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) != 0) {
            if (!cfg.script.empty()) return fail("a second script '" + a + "' (one script a run)");
            cfg.script = a;
            continue;
        }
        std::vector<const Option*> named;
        for (const Option& o : kOptions)
            if (o.name == a) named.push_back(&o);
        if (named.empty()) return fail("unknown option '" + a + "'");
        const Option* opt = named[0];
        std::string v;
        if (!opt->value.empty()) {
            // A next word that starts with "--" counts as the next option: "--store --trace" says
            // that --store needs a value instead of taking "--trace" as a file name.
            if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0)
                return fail(a + " needs a value");
            v = args[++i];
            // The value decides between rows of one name: "fixed:0.5" does not start with "seed:",
            // so the second --random row is taken. "dice:1" fits neither and the message lists
            // "seed:N or fixed:R".
            opt = nullptr;
            for (const Option* o : named)
                if (v.rfind(fixedPart(o->value), 0) == 0) {
                    opt = o;
                    break;
                }
            if (!opt) {
                std::string takes;
                for (const Option* o : named) takes += (takes.empty() ? "" : " or ") + std::string(o->value);
                return fail(a + " takes " + takes + ", not '" + v + "'");
            }
            // Only the part the user chose goes on: "seed:42" becomes "42", and a value without a
            // fixed part stays whole.
            v = v.substr(fixedPart(opt->value).size());
        }
        switch (opt->sets) {
            case Option::Sets::Store: cfg.store = v; break;
            case Option::Sets::Arch: cfg.arch = v; break;
            case Option::Sets::Settings: cfg.settings = v; break;
            case Option::Sets::Assets: cfg.assets = v; break;
            case Option::Sets::Screenshot: cfg.screenshot = v; break;
            case Option::Sets::Trace: cfg.trace = true; break;
            case Option::Sets::ShotSize: {
                // The split is at the first x, so "1600x900" gives 1600 and 900, while "800x600x2"
                // leaves "600x2" as the height and is refused.
                size_t x = v.find('x');
                int w = 0, h = 0;
                // from_chars stops quietly at the first character that is no digit, so the end is
                // compared as well; a number too large for int comes back in ec.
                auto whole = [](std::string_view t, int& n) {
                    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
                    return !t.empty() && ec == std::errc() && end == t.data() + t.size() && n >= 1 && n <= kMostShotSide;
                };
                if (x == std::string::npos || !whole(std::string_view(v).substr(0, x), w) ||
                    !whole(std::string_view(v).substr(x + 1), h))
                    return fail("--screenshot-size takes WxH, a width and a height of 1 to " +
                                std::to_string(kMostShotSide) + " pixels (1600x900), not '" + v + "'");
                // Both sides are set together and are at least 1, which lets the check after the
                // loop ask for the width alone.
                cfg.shotWidth = w, cfg.shotHeight = h;
                break;
            }
            case Option::Sets::Seed: {
                // Read as unsigned, so a minus sign is refused, and so is a number past 64 bits.
                uint64_t s = 0;
                auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
                if (v.empty() || ec != std::errc() || end != v.data() + v.size())
                    return fail("--random seed:N takes a whole number N of 0 or more, not '" + v + "'");
                cfg.seed = s;
                // The last --random given wins: each kind clears the other, so seed and fixed are
                // never both set.
                cfg.fixed.reset();
                break;
            }
            // R is a draw from the half-open range: 0 is taken, 1 is refused. The number follows
            // the same plain decimal rule as numbers in a script.
            case Option::Sets::Fixed: {
                double r = 0;
                if (!parseNumber(v, r) || r < 0 || r >= 1)
                    return fail("--random fixed:R takes a number R with 0 <= R < 1, not '" + v + "'");
                cfg.fixed = r;
                cfg.seed.reset();
                break;
            }
        }
    }
    // These checks wait until all words are read, so --screenshot-size may stand before
    // --screenshot and the script may come last.
    if (cfg.script.empty()) return fail("no script; usage: escape --headless SCRIPT [options]");
    if (cfg.shotWidth > 0 && cfg.screenshot.empty()) return fail("--screenshot-size without --screenshot FILE");
    return true;
}

namespace {

// Differs from run to run; used only when neither --random form was given.
uint64_t timeSeed() {
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// Returns 0 when the script passed or the game quit, 1 when a line failed or the game threw, and 2
// when an input was refused or only the screenshot failed.
int runChecked(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Config cfg;
    std::string why;
    if (!parseArgs(args, cfg, &why)) {
        err << "escape --headless: " << why << "\n";
        return 2;
    }
    // an executable moved away from its data says how to show it the way
    if (std::string no = game::missingData(cfg.assets.empty(), cfg.settings.empty()); !no.empty()) {
        err << "escape --headless: " << no << "\n";
        return 2;
    }
    // The defaults go in after missingData has been told which paths the user left out; filled
    // earlier, both would look as if they had been given.
    if (cfg.assets.empty()) cfg.assets = game::defaultAssetsDir();
    if (cfg.settings.empty()) cfg.settings = game::defaultSettingsFile();
    // a store named by the user must be one the game can keep; the default one's folder is made
    if (cfg.store.empty()) {
        cfg.store = plat::defaultStorePath();
    } else if (std::string no = plat::unusableStore(cfg.store); !no.empty()) {
        err << no << "\n";
        return 2;
    }
    // Tested before the game is played, so that a bad path does not cost a whole run.
    if (!cfg.screenshot.empty() && !render::canWritePng(cfg.screenshot, &why)) {
        err << cfg.screenshot << ": cannot write the screenshot: " << why << "\n";
        return 2;
    }

    std::string text;
    if (!game::readFile(cfg.script, text, why)) {
        err << cfg.script << ": cannot read the script: " << why << "\n";
        return 2;
    }
    Script script;
    if (!parseScript(cfg.script, text, script, &why)) {
        err << why << "\n";
        return 2;
    }

    plat::Assets assets;
    try {
        assets = plat::Assets::load({cfg.assets});
    } catch (const std::exception& e) {
        err << e.what() << "\n";
        return 2;
    }

    if (assets.root.empty()) {
        err << cfg.assets << ": no file names the root timeline\n";
        return 2;
    }

    // every word of the screenshot is drawn in the font of the game's data; a run without one draws nothing
    if (!cfg.screenshot.empty() && !render::font::load(game::dataDir() + "/" + render::font::kFileInData, &why)) {
        err << why << "\n";
        return 2;
    }

    nlohmann::json settings;
    try {
        settings = game::loadSettings(cfg.settings);
        // played without sound, but a music file the settings name must be one the window can play
        game::loadMusic(settings, cfg.settings);
    } catch (const game::SettingsError& e) {
        err << e.what() << "\n";
        return 2;
    }

    // the player's own test assets bring their behaviour along
    game::Classes classes;
    if (assets.root == testkit::rootSymbol) classes = testkit::registerClasses;
    try {
        game::validate(assets, classes);
    } catch (const std::exception& e) {
        err << e.what() << "\n";
        return 2;
    }
    game::Boot boot{.storePath = cfg.store, .architecture = cfg.arch, .settings = std::move(settings), .classes = classes};
    // A fixed draw comes before any seed, and boot.seed is then left unset here. Seed 0 is a real
    // seed, as it is the optional that is tested and not the number.
    if (cfg.fixed)
        boot.fixedDraw = cfg.fixed;
    else
        boot.seed = cfg.seed ? *cfg.seed : timeSeed();
    std::unique_ptr<plat::Runtime> made = game::assemble(assets, boot);
    plat::Runtime& rt = *made;

    int status = 0;
    // Stands after the runtime, so it is destroyed first: its destructor still reaches into rt. It
    // must also exist before start() to hear the lines written there.
    Session session(rt, script, out, cfg.trace);
    try {
        rt.start();
        status = session.play(why);
    } catch (const std::exception& e) {
        why = cfg.script + ": the game threw at start: " + e.what();
        status = 1;
    }
    // The trace is flushed before any message is written, so that the reason follows the lines
    // that led to it when both streams go to one place.
    out.flush();
    if (status != 0) err << why << "\n";
    if (!session.quitNote().empty()) err << session.quitNote() << "\n";

    if (!cfg.screenshot.empty()) {
        std::string werr;
        bool written = false;
        try {
            written = render::writePng(render::draw(rt, cfg.shotWidth, cfg.shotHeight), cfg.screenshot, &werr);
        } catch (const std::exception& e) {
            werr = e.what();
        }
        if (!written) {
            err << cfg.screenshot << ": cannot write the screenshot" << (werr.empty() ? "" : " (" + werr + ")") << "\n";
            // A script failure keeps its status 1; only a run that had passed turns into 2.
            if (status == 0) status = 2;
        }
    }
    return status;
}

}  // namespace

int runWith(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // whatever escapes the run's own checks still ends it with a message, never an abort
    try {
        return runChecked(args, out, err);
    } catch (const std::exception& e) {
        err << "escape --headless: " << e.what() << "\n";
        return 2;
    }
}

int run(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    return runWith(args, std::cout, std::cerr);
}

}  // namespace player
