// A script's time and presses as stage points, for the browser tests to play with real input:
// "wait MS" for every frames and wait, "press X Y CLIP" at the centre of every pressed clip (found
// by playing the script on the game as the player does, up to that line; CLIP is the pressed clip's
// names from the stage down, joined by dots, so a test can wait until a press there reaches it),
// "tap X Y" for a press at a stage point, "key back" for the back key.
// Expectations are left out; a line that fails stops with its message.
//   escape_web_presses SCRIPT [--random seed:N]
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/boot.h"
#include "app/game.h"
#include "app/player/paths.h"
#include "app/player/script.h"
#include "app/player/session.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: escape_web_presses SCRIPT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    std::stringstream text;
    text << in.rdbuf();
    player::Script script;
    std::string err;
    if (!player::parseScript(argv[1], text.str(), script, &err)) {
        std::cerr << err << "\n";
        return 2;
    }
    plat::Assets assets = game::loadAssets(game::defaultAssetsDir());
    auto rt = game::boot(assets, {.seed = 7});
    const double frameMs = 1000.0 / rt->clock.fps();
    std::ostringstream quiet;
    // each line played alone on the one runtime, so what came before stands as the script left it
    auto run = [&](const player::Command& c) {
        player::Script one{script.file, {c}};
        player::Session session(*rt, one, quiet, false);
        std::string why;
        if (session.play(why) != 0) {
            std::cerr << why << "\n";
            std::exit(1);
        }
    };
    // the names from the stage down to the clip the path finds, as the page's escape.hitAt gives them
    auto stagePath = [&](const player::Path& path) {
        player::Scope scope{rt->stage.get(), rt->root.get(), nullptr};
        if (auto v = rt->root->field("bgClip"))
            if (auto* p = std::get_if<plat::ClipPtr>(&*v)) scope.level = p->get();
        player::Found f = player::resolve(path, scope);
        std::string names;
        for (const plat::Clip* c = f.clip; c && c != rt->stage.get(); c = c->parent())
            names = names.empty() ? player::nameOf(*c) : player::nameOf(*c) + "." + names;
        return names;
    };
    for (const player::Command& c : script.commands) {
        switch (c.op) {
            case player::Op::Frames: std::cout << "wait " << c.a * frameMs << "\n"; break;
            case player::Op::Wait: std::cout << "wait " << c.a << "\n"; break;
            case player::Op::Press: {
                player::Command to = c;
                to.op = player::Op::PointerTo;
                run(to);
                plat::Point p = rt->stage->pointer();
                std::cout << "press " << p.x << " " << p.y << " " << stagePath(c.path) << "\n";
                break;
            }
            case player::Op::Tap: std::cout << "tap " << c.a << " " << c.b << "\n"; break;
            case player::Op::KeyBack: std::cout << "key back\n"; break;
            default:
                if (c.op >= player::Op::ExpectShown) continue;  // expectations and prints: not played
                std::cerr << script.file << ":" << c.line << ": no real input plays " << c.source << "\n";
                return 1;
        }
        run(c);
    }
    return 0;
}
