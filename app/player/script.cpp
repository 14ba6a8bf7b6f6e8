#include "app/player/script.h"

#include <cmath>
#include <cctype>
#include <cstdlib>
#include <iomanip>
#include <sstream>

namespace player {

namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

struct LineError {
    std::string what;
};

Path pathWord(const std::string& word) {
    std::string err;
    auto p = parsePath(word, &err);
    if (!p) throw LineError{err};
    return *p;
}

double numberWord(const std::string& word, const char* what) {
    double v = 0;
    if (!parseNumber(word, v)) throw LineError{std::string(what) + " must be a number, not '" + word + "'"};
    return v;
}

// A whole number lo..hi as the script writes it; out of that range the line is refused.
double wholeWord(const std::string& word, const char* what, double lo, double hi) {
    double v = numberWord(word, what);
    if (v != std::floor(v) || v < lo || v > hi) {
        std::ostringstream range;
        range << std::fixed << std::setprecision(0) << lo << " to " << hi;
        throw LineError{std::string(what) + " must be a whole number from " + range.str() + ", not '" + word + "'"};
    }
    return v;
}

void arity(const std::vector<std::string>& w, size_t n, const char* usage) {
    if (w.size() != n) throw LineError{std::string("expected: ") + usage};
}

Command parseWords(const std::vector<std::string>& w) {
    Command c;
    const std::string& verb = w[0];
    if (verb == "frames") {
        arity(w, 2, "frames N");
        c.op = Op::Frames;
        c.a = wholeWord(w[1], "the frame count", 0, kMostFrames);
    } else if (verb == "wait") {
        arity(w, 2, "wait MS");
        c.op = Op::Wait;
        c.a = numberWord(w[1], "the time");
        if (c.a < 0) throw LineError{"the time cannot be negative"};
        if (c.a > kMostWaitMs) throw LineError{"the time must be at most " + std::to_string(static_cast<long>(kMostWaitMs)) + " ms (a day), not '" + w[1] + "'"};
    } else if (verb == "press") {
        arity(w, 2, "press PATH");
        c.op = Op::Press;
        c.path = pathWord(w[1]);
    } else if (verb == "tap") {
        if (w.size() == 1) {
            c.op = Op::TapHere;
        } else {
            arity(w, 3, "tap X Y, or tap");
            c.op = Op::Tap;
            c.a = numberWord(w[1], "x");
            c.b = numberWord(w[2], "y");
        }
    } else if (verb == "pointer") {
        if (w.size() == 3) {
            c.op = Op::PointerAt;
            c.a = numberWord(w[1], "x");
            c.b = numberWord(w[2], "y");
        } else {
            arity(w, 2, "pointer X Y, or pointer PATH");
            c.op = Op::PointerTo;
            c.path = pathWord(w[1]);
        }
    } else if (verb == "key") {
        if (w.size() != 2 || w[1] != "back") throw LineError{"expected: key back"};
        c.op = Op::KeyBack;
    } else if (verb == "app") {
        if (w.size() == 2 && w[1] == "deactivate")
            c.op = Op::AppDeactivate;
        else if (w.size() == 2 && w[1] == "activate")
            c.op = Op::AppActivate;
        else
            throw LineError{"expected: app deactivate, or app activate"};
    } else if (verb == "device") {
        auto is = [&](const char* a, const char* b) { return w.size() == 3 && w[1] == a && w[2] == b; };
        if (is("interstitial", "ready") || is("interstitial", "none")) {
            c.op = Op::Interstitial;
            c.yes = w[2] == "ready";
        } else if (is("ad2", "shown")) {
            c.op = Op::Ad2Shown;
        } else if (is("ad2", "hidden")) {
            c.op = Op::Ad2Hidden;
        } else if (is("rated", "yes") || is("rated", "no")) {
            c.op = Op::Rated;
            c.yes = w[2] == "yes";
        } else {
            throw LineError{"expected: device interstitial ready|none, device ad2 shown|hidden or device rated yes|no"};
        }
    } else if (verb == "print") {
        arity(w, 2, "print PATH");
        c.op = Op::Print;
        c.path = pathWord(w[1]);
    } else if (verb == "expect") {
        if (w.size() < 3) throw LineError{"expected: expect PATH WHAT ..., expect store ..., expect log TEXT"};
        const std::string& what = w[1];
        if (what == "store") {
            if (w.size() == 4 && w[3] == "absent") {
                c.op = Op::ExpectStoreAbsent;
            } else {
                arity(w, 4, "expect store KEY VALUE, or expect store KEY absent");
                c.op = Op::ExpectStore;
                c.a = numberWord(w[3], "the stored value");
            }
            c.name = w[2];
        } else if (what == "log" || what == "nolog") {
            arity(w, 3, "expect log TEXT (quote a text with blanks)");
            c.op = what == "log" ? Op::ExpectLog : Op::ExpectNolog;
            c.text = w[2];
        } else {
            c.path = pathWord(what);
            const std::string& kind = w[2];
            if (kind == "shown" || kind == "hidden" || kind == "missing") {
                arity(w, 3, "expect PATH shown|hidden|missing");
                c.op = kind == "shown" ? Op::ExpectShown : kind == "hidden" ? Op::ExpectHidden : Op::ExpectMissing;
            } else if (kind == "frame") {
                arity(w, 4, "expect PATH frame N");
                c.op = Op::ExpectFrame;
                c.a = wholeWord(w[3], "the frame", 1, kMostFrame);
            } else if (kind == "label") {
                arity(w, 4, "expect PATH label TEXT");
                c.op = Op::ExpectLabel;
                c.text = w[3];
            } else if (kind == "x" || kind == "y" || kind == "alpha" || kind == "scaleX" || kind == "scaleY") {
                arity(w, 4, "expect PATH x|y|alpha|scaleX|scaleY N");
                c.op = Op::ExpectProp;
                c.name = kind;
                c.a = numberWord(w[3], kind.c_str());
            } else if (kind == "text") {
                arity(w, 4, "expect PATH text TEXT (quote a text with blanks)");
                c.op = Op::ExpectText;
                c.text = w[3];
            } else if (kind == "glow") {
                if (w.size() != 4 || (w[3] != "yes" && w[3] != "no")) throw LineError{"expected: expect PATH glow yes|no"};
                c.op = Op::ExpectGlow;
                c.yes = w[3] == "yes";
            } else if (kind == "field") {
                arity(w, 5, "expect PATH field NAME VALUE");
                c.op = Op::ExpectField;
                c.name = w[3];
                c.text = w[4];
            } else {
                throw LineError{"unknown expectation '" + kind + "'"};
            }
        }
    } else {
        throw LineError{"unknown command '" + verb + "'"};
    }
    return c;
}

}  // namespace

bool parseNumber(const std::string& word, double& out) {
    if (word.empty() || blank(word[0])) return false;
    char* end = nullptr;
    double v = std::strtod(word.c_str(), &end);
    if (end != word.c_str() + word.size() || !std::isfinite(v)) return false;
    // strtod also reads hexadecimal and "inf"; a script number is plain decimal
    for (char ch : word)
        if (!(std::isdigit(static_cast<unsigned char>(ch)) || ch == '.' || ch == '-' || ch == '+' || ch == 'e' || ch == 'E'))
            return false;
    out = v;
    return true;
}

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

bool parseScript(const std::string& file, std::string_view text, Script& out, std::string* err) {
    out.file = file;
    out.commands.clear();
    int lineNo = 0;
    size_t from = 0;
    while (from <= text.size()) {
        size_t nl = text.find('\n', from);
        std::string_view line = text.substr(from, nl == std::string_view::npos ? std::string_view::npos : nl - from);
        from = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        size_t first = 0;
        while (first < line.size() && blank(line[first])) ++first;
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
