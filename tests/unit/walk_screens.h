// The screens a player script passes through, as the renderer draws them: the script played
// through the player's Session one command at a time (its log checks left out: what the log holds
// is a session's own, which a session of one command cannot check), and after each command the
// stage drawn at its own size with the renderer's record of what it wrote where.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "app/player/script.h"
#include "app/player/session.h"
#include "app/render/render.h"
#include "tests/unit/game_boot.h"

namespace walkscreens {

// The script of a file of tests/scripts.
inline player::Script load(const std::string& name) {
    player::Script script;
    const std::string file = std::string(ESCAPE_TEST_DIR) + "/scripts/" + name;
    std::ifstream in(file);
    EXPECT_TRUE(in) << file;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string err;
    EXPECT_TRUE(player::parseScript(file, text, script, &err)) << err;
    return script;
}

// The draw a script was written for ("# options: ... fixed:N"), when it names one.
inline std::optional<double> fixedDraw(const player::Script& script) {
    std::ifstream in(script.file);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("# options:", 0) == 0)
            if (size_t at = line.find("fixed:"); at != std::string::npos) return std::stod(line.substr(at + 6));
    return std::nullopt;
}

using Look = std::function<void(plat::Runtime& rt, const render::Record& record, const std::string& after)>;

// Plays the script on a fresh game and calls look after each command with the screen it leaves,
// `after` naming the command; stops where the game quits. Returns the number of screens looked at.
inline size_t play(const player::Script& script, const Look& look) {
    auto rt = testgame::boot({.fixedDraw = fixedDraw(script), .seed = 1});
    std::ostringstream printed;
    size_t screens = 0;
    for (const player::Command& command : script.commands) {
        if (command.op == player::Op::ExpectLog || command.op == player::Op::ExpectNolog) continue;
        player::Script one{script.file, {command}};
        std::string why;
        player::Session session(*rt, one, printed, false);
        if (session.play(why) != 0) {
            ADD_FAILURE() << command.source << ": " << why;
            break;
        }
        if (rt->device.app.quitting()) break;
        render::Record record;
        render::draw(*rt, 0, 0, &record);
        ++screens;
        look(*rt, record, command.source);
    }
    return screens;
}

}  // namespace walkscreens
