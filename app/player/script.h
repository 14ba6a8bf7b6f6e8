// The player's script language: one command a line, read whole before the game starts so that a
// script that cannot be read never half runs.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/game.h"
#include "app/player/paths.h"

namespace player {

enum class Op {
    Frames, Wait,
    Press, Tap, TapHere, PointerAt, PointerTo, KeyBack, AppDeactivate, AppActivate,
    Interstitial, Ad2Shown, Ad2Hidden, Rated,
    ExpectShown, ExpectHidden, ExpectMissing, ExpectFrame, ExpectLabel, ExpectProp, ExpectText,
    ExpectGlow, ExpectField, ExpectStore, ExpectStoreAbsent, ExpectLog, ExpectNolog,
    Print, Tree,
};

using game::kMostFrames;  // frames N
constexpr double kMostWaitMs = 86400000;  // wait MS: a day
constexpr double kMostFrame = 1000000000;  // no symbol has more frames than the assets allow

struct Command {
    int line = 0;
    Op op = Op::Frames;
    std::string source;  // the line as written, trimmed, for messages
    Path path;
    double a = 0, b = 0;  // frames, ms, x and y, the frame or property value expected
    bool yes = false;     // interstitial ready, rated yes, glow yes
    std::string name;     // the property, field or store key
    std::string text;     // the label, text, field value or log text expected
};

// One form of a command as a script writes it: its fixed words in lower case, and in capitals the
// words a script fills in (PATH, N, MS, X, Y, TEXT, KEY, VALUE, NAME). A line is the first form
// whose words it has, so this table is the whole language: docs/player.md documents every row.
struct Form {
    std::string_view usage;
    Op op;
    bool yes = false;  // the answer the form itself gives: interstitial ready, rated yes, glow yes
};

std::span<const Form> commandForms();

struct Script {
    std::string file;
    std::vector<Command> commands;
};

// Splits a line into words on blanks; "..." quotes a word with blanks in it. False with the reason
// in err on an unclosed quote or a quote inside a word.
bool splitWords(std::string_view line, std::vector<std::string>& words, std::string* err);

// Parses a whole script; false with "FILE:LINE: message" in err at the first bad line.
bool parseScript(const std::string& file, std::string_view text, Script& out, std::string* err);

// A number as the script writes it: the whole word, finite.
bool parseNumber(const std::string& word, double& out);

}  // namespace player
