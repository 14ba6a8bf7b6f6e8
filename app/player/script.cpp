/*
 * Turns the text of a script into a list of Commands, driven by the kForms table. parseScript cuts
 * the text into lines and splitWords cuts a line into words; parseWords then takes the first form
 * that fits and converts its filled words. Helpers report a bad word by throwing LineError, which
 * parseScript catches and puts the file and line in front of. When no form fits, the same table
 * gives the message, so a new row changes both what is read and what is suggested.
 */
#include "app/player/script.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdlib>
#include <iomanip>
#include <sstream>

namespace player {

namespace {

// The carriage return counts as a blank, so a script with CRLF line ends reads like one with plain
// line feeds.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Carries only the reason, since the helpers that throw it do not know the line. It is no
// std::exception and must be caught by its own type.
struct LineError {
    std::string what;
};

// The path is parsed here, so a malformed one is refused before the game starts; whether a clip
// answers to it shows only when the line is played.
Path pathWord(const std::string& word) {
    std::string err;
    auto p = parsePath(word, &err);
    if (!p) throw LineError{err};
    return *p;
}

// what opens the message, as in "the stored value must be a number, not 'abc'".
double numberWord(const std::string& word, const char* what) {
    double v = 0;
    if (!parseNumber(word, v)) throw LineError{std::string(what) + " must be a number, not '" + word + "'"};
    return v;
}

// A whole number lo..hi as the script writes it; out of that range the line is refused.
double wholeWord(const std::string& word, const char* what, double lo, double hi) {
    // The value is tested and not the spelling, so "1e3" and "1000.0" both pass as 1000 while
    // "2.5" is refused.
    double v = numberWord(word, what);
    if (v != std::floor(v) || v < lo || v > hi) {
        // Fixed notation writes a large bound in full, 1000000000, where the stream's default
        // would give 1e+09.
        std::ostringstream range;
        range << std::fixed << std::setprecision(0) << lo << " to " << hi;
        throw LineError{std::string(what) + " must be a whole number from " + range.str() + ", not '" + word + "'"};
    }
    return v;
}

// A line takes the first row it fits, so a fixed word comes before a filled one in the same place
// ("expect store KEY absent" before "expect store KEY VALUE").
constexpr Form kForms[] = {
    {"frames N", Op::Frames},
    {"wait MS", Op::Wait},
    {"press PATH", Op::Press},
    {"tap X Y", Op::Tap},
    {"tap", Op::TapHere},
    {"pointer X Y", Op::PointerAt},
    {"pointer PATH", Op::PointerTo},
    {"key back", Op::KeyBack},
    {"app deactivate", Op::AppDeactivate},
    {"app activate", Op::AppActivate},
    {"device interstitial ready", Op::Interstitial, true},
    {"device interstitial none", Op::Interstitial, false},
    {"device ad2 shown", Op::Ad2Shown},
    {"device ad2 hidden", Op::Ad2Hidden},
    {"device rated yes", Op::Rated, true},
    {"device rated no", Op::Rated, false},
    {"expect store KEY absent", Op::ExpectStoreAbsent},
    {"expect store KEY VALUE", Op::ExpectStore},
    {"expect log TEXT", Op::ExpectLog},
    {"expect nolog TEXT", Op::ExpectNolog},
    {"expect PATH shown", Op::ExpectShown},
    {"expect PATH hidden", Op::ExpectHidden},
    {"expect PATH missing", Op::ExpectMissing},
    {"expect PATH frame N", Op::ExpectFrame},
    {"expect PATH label TEXT", Op::ExpectLabel},
    {"expect PATH x N", Op::ExpectProp},
    {"expect PATH y N", Op::ExpectProp},
    {"expect PATH alpha N", Op::ExpectProp},
    {"expect PATH scaleX N", Op::ExpectProp},
    {"expect PATH scaleY N", Op::ExpectProp},
    {"expect PATH text TEXT", Op::ExpectText},
    {"expect PATH glow yes", Op::ExpectGlow, true},
    {"expect PATH glow no", Op::ExpectGlow, false},
    {"expect PATH field NAME VALUE", Op::ExpectField},
    {"print PATH", Op::Print},
    {"tree PATH", Op::Tree},
};

// A word the script fills in: all capitals (scaleX is a fixed word).
bool filled(const std::string& word) {
    // One character outside A to Z makes it a fixed word, so a placeholder with a digit or a small
    // letter in a new form would have to be typed literally.
    for (char ch : word)
        if (ch < 'A' || ch > 'Z') return false;
    return !word.empty();
}

// A form with its usage cut into words, to be compared with a line word by word. form points into
// kForms, which lasts as long as the program.
struct Shape {
    const Form* form;
    std::vector<std::string> words;
};

const std::vector<Shape>& shapes() {
    // Built once, on the first call, and not changed after that, so pointers to its elements stay
    // good while a line is matched. The result of splitWords is not looked at because no usage
    // contains a quote.
    static const std::vector<Shape> all = [] {
        std::vector<Shape> v;
        for (const Form& f : kForms) {
            Shape s{&f, {}};
            splitWords(f.usage, s.words, nullptr);
            v.push_back(std::move(s));
        }
        return v;
    }();
    return all;
}

// Whether another form of the verb has this fixed word here: "expect store ..." is never a PATH.
bool fixedElsewhere(const std::vector<std::string>& w, size_t i) {
    // Keeps "expect store shown" from being read as "expect PATH shown" with a clip named store:
    // "store" is a fixed word of another expect form in that place.
    for (const Shape& s : shapes())
        if (s.words[0] == w[0] && i < s.words.size() && !filled(s.words[i]) && s.words[i] == w[i]) return true;
    return false;
}

// How many words after the verb agree with the form, up to the shorter of the two.
size_t agreeing(const Shape& s, const std::vector<std::string>& w) {
    // Starts at 1 because callers have matched the verb already. "expect hero shown" against
    // "expect PATH frame N" agrees on the path and parts at the third word, which gives 1.
    size_t n = std::min(s.words.size(), w.size()), i = 1;
    while (i < n && (s.words[i] == "PATH" ? !fixedElsewhere(w, i) : filled(s.words[i]) || s.words[i] == w[i])) ++i;
    return i - 1;
}

bool fits(const Shape& s, const std::vector<std::string>& w) {
    // The 1 added stands for the verb, which agreeing leaves out.
    return s.words.size() == w.size() && agreeing(s, w) + 1 == w.size();
}

// The forms as a reader takes them in: neighbours that differ in one fixed word are one form,
// "expect PATH x|y|alpha|scaleX|scaleY N".
std::string listed(const std::vector<const Shape*>& forms) {
    std::vector<std::vector<std::string>> groups;
    size_t varying = 0;
    for (const Shape* s : forms) {
        if (!groups.empty() && groups.back().size() == s->words.size()) {
            auto& g = groups.back();
            std::vector<size_t> diff;
            // A word that already holds alternatives is compared by its last one: with "x|y"
            // gathered, the alpha row is held against "y", differs only there and makes
            // "x|y|alpha". "frame N" and "label TEXT" differ in two places and stay apart.
            for (size_t i = 0; i < g.size(); ++i)
                if (g[i].substr(g[i].rfind('|') + 1) != s->words[i]) diff.push_back(i);
            if (diff.size() == 1 && !filled(s->words[diff[0]]) && !filled(g[diff[0]]) &&
                (g[diff[0]].find('|') == std::string::npos || diff[0] == varying)) {
                varying = diff[0];
                g[varying] += "|" + s->words[varying];
                continue;
            }
        }
        groups.push_back(s->words);
    }
    std::string out;
    for (auto& g : groups) {
        if (!out.empty()) out += ", or ";
        for (size_t i = 0; i < g.size(); ++i) out += (i ? " " : "") + g[i];
    }
    return out;
}

// Why no form fits: the forms that agree with every word the line has, else the forms that agree
// longest and the word where the line leaves them.
std::string misfit(const std::vector<const Shape*>& verbs, const std::vector<std::string>& w) {
    std::vector<const Shape*> near;
    // Such a form differs from the line in length only, or it would have fitted: "expect hero
    // frame" is answered with "expect PATH frame N".
    for (const Shape* s : verbs)
        if (agreeing(*s, w) + 1 == std::min(s->words.size(), w.size())) near.push_back(s);
    if (!near.empty()) {
        std::string why = "expected: " + listed(near);
        // "expect log two words" has one word more than its form, most likely because the text was
        // not quoted.
        for (const Shape* s : near)
            if (s->words.back() == "TEXT" && w.size() > s->words.size()) return why + " (quote a text with blanks)";
        return why;
    }
    size_t most = 0;
    for (const Shape* s : verbs) most = std::max(most, agreeing(*s, w));
    for (const Shape* s : verbs)
        if (agreeing(*s, w) == most) near.push_back(s);
    // The word exists: with no near form, every form parted from the line before the line's end,
    // so most + 1 is below w.size().
    return "expected: " + listed(near) + "; found '" + w[most + 1] + "'";
}

// w needs at least one word; parseScript skips blank lines before it gets here. The verb is looked
// up on its own first, so an unknown command gets a shorter message than a known one in the wrong
// shape.
Command parseWords(const std::vector<std::string>& w) {
    std::vector<const Shape*> verbs;
    for (const Shape& s : shapes())
        if (s.words[0] == w[0]) verbs.push_back(&s);
    if (verbs.empty()) throw LineError{"unknown command '" + w[0] + "'"};
    const Shape* shape = nullptr;
    for (const Shape* s : verbs)
        if (fits(*s, w)) {
            shape = s;
            break;
        }
    if (!shape) throw LineError{misfit(verbs, w)};

    Command c;
    c.op = shape->form->op;
    c.yes = shape->form->yes;
    // Paths are converted before numbers, so a line with both wrong reports the path.
    for (size_t i = 1; i < w.size(); ++i)
        if (shape->words[i] == "PATH") c.path = pathWord(w[i]);
    switch (c.op) {
        case Op::Frames: c.a = wholeWord(w[1], "the frame count", 0, kMostFrames); break;
        case Op::Wait:
            // Unlike a frame count, a time may have a fraction: "wait 16.5" is accepted, and so is
            // 0.
            c.a = numberWord(w[1], "the time");
            if (c.a < 0) throw LineError{"the time cannot be negative"};
            if (c.a > kMostWaitMs)
                throw LineError{"the time must be at most " + std::to_string(static_cast<long>(kMostWaitMs)) +
                                " ms (a day), not '" + w[1] + "'"};
            break;
        case Op::Tap:
        case Op::PointerAt:
            c.a = numberWord(w[1], "x");
            c.b = numberWord(w[2], "y");
            break;
        // The value is the fourth word and the key the third; the case below takes the key for
        // both forms.
        case Op::ExpectStore: c.a = numberWord(w[3], "the stored value"); [[fallthrough]];
        case Op::ExpectStoreAbsent: c.name = w[2]; break;
        case Op::ExpectLog:
        case Op::ExpectNolog: c.text = w[2]; break;
        // Frames count from 1. The upper bound also keeps the later cast to int in range.
        case Op::ExpectFrame: c.a = wholeWord(w[3], "the frame", 1, kMostFrame); break;
        case Op::ExpectLabel:
        case Op::ExpectText: c.text = w[3]; break;
        case Op::ExpectProp:
            // The form's own fixed word is the property name, so only names with a row in kForms
            // get here.
            c.name = w[2];
            c.a = numberWord(w[3], w[2].c_str());
            break;
        case Op::ExpectField:
            c.name = w[3];
            // Kept as text, since the type to compare with depends on how the word is spelt and is
            // settled when the line is played.
            c.text = w[4];
            break;
        default: break;
    }
    return c;
}

}  // namespace

std::span<const Form> commandForms() { return kForms; }

// out is written only on success. A leading blank is refused by hand because strtod would skip it.
bool parseNumber(const std::string& word, double& out) {
    if (word.empty() || blank(word[0])) return false;
    char* end = nullptr;
    double v = std::strtod(word.c_str(), &end);
    // The end test refuses "12px", and the finite test refuses "1e999", which overflows to
    // infinity.
    if (end != word.c_str() + word.size() || !std::isfinite(v)) return false;
    // strtod also reads hexadecimal and "inf"; a script number is plain decimal
    for (char ch : word)
        if (!(std::isdigit(static_cast<unsigned char>(ch)) || ch == '.' || ch == '-' || ch == '+' || ch == 'e' || ch == 'E'))
            return false;
    out = v;
    return true;
}

// There are no escapes, so a quoted word cannot contain a quote. After false, words holds those
// before the bad one.
bool splitWords(std::string_view line, std::vector<std::string>& words, std::string* err) {
    words.clear();
    size_t i = 0, n = line.size();
    while (true) {
        while (i < n && blank(line[i])) ++i;
        if (i >= n) return true;
        std::string w;
        if (line[i] == '"') {
            size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                if (err) *err = "unclosed quote";
                return false;
            }
            // A pair of quotes with nothing between them still makes a word, an empty one.
            w = std::string(line.substr(i + 1, close - i - 1));
            i = close + 1;
            if (i < n && !blank(line[i])) {
                if (err) *err = "a closing quote must end the word";
                return false;
            }
        } else {
            size_t start = i;
            while (i < n && !blank(line[i])) {
                if (line[i] == '"') {
                    if (err) *err = "a quote inside a word";
                    return false;
                }
                ++i;
            }
            w = std::string(line.substr(start, i - start));
        }
        words.push_back(std::move(w));
    }
}

// out is cleared first, but after false it keeps the commands before the bad line; use it only on
// true.
bool parseScript(const std::string& file, std::string_view text, Script& out, std::string* err) {
    out.file = file;
    out.commands.clear();
    int lineNo = 0;
    size_t from = 0;
    // The comparison includes the end so that empty text and text after the last line feed still
    // make a line. Once the last line is cut, from is one past the size and the loop ends.
    while (from <= text.size()) {
        size_t nl = text.find('\n', from);
        std::string_view line = text.substr(from, nl == std::string_view::npos ? std::string_view::npos : nl - from);
        from = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        size_t first = 0;
        while (first < line.size() && blank(line[first])) ++first;
        // A # opens a comment only as the first character that is not blank; later in a line it
        // belongs to a word.
        if (first == line.size() || line[first] == '#') continue;
        auto bad = [&](const std::string& what) {
            if (err) *err = file + ":" + std::to_string(lineNo) + ": " + what;
            return false;
        };
        std::vector<std::string> words;
        std::string why;
        if (!splitWords(line, words, &why)) return bad(why);
        try {
            Command c = parseWords(words);
            c.line = lineNo;
            size_t last = line.size();
            while (last > first && blank(line[last - 1])) --last;
            c.source = std::string(line.substr(first, last - first));
            out.commands.push_back(std::move(c));
        } catch (const LineError& e) {
            return bad(e.what);
        }
    }
    return true;
}

}  // namespace player
