/*
 * Plays a parsed script on a running game, one command after another, and stops at the first that
 * fails. play hands each command to exec, which drives the runtime or checks something; checks on
 * a clip go on to expectClip. A failed check throws Failure, and play turns it into a message with
 * the file, line and source. Log lines arrive through two sinks into log_, and cursor_ marks how
 * far expect log has read. The runtime, script and output stream are held by reference and must
 * outlive the session.
 */
#include "app/player/session.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/player/paths.h"

namespace player {

namespace {

// A text as the player writes and compares it: on one line, a line break in it written \n.
std::string written(const std::string& text) {
    // A script line cannot contain a line break, so both sides are compared in this form: a field
    // showing A and B on two lines is expected as "A\nB". Backslashes already in the text are not
    // doubled.
    std::string out;
    for (char ch : text) out += ch == '\n' ? std::string("\\n") : std::string(1, ch);
    return out;
}

// The stream's default of six significant digits, for messages only; 1234567 comes out as
// 1.23457e+06.
std::string num(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Allows a difference of 0.01. The tiny addition lets 0.31 match 0.3, whose difference in doubles
// comes out a hair above 0.01.
bool near(double a, double b) { return std::abs(a - b) <= 0.01 + 1e-9; }

// Walks depth first through shown and hidden children alike. c itself is not tested, so a caller
// whose clip may be a text field must look at it first.
void collectTexts(const plat::Clip& c, std::vector<const plat::Clip*>& out) {
    for (auto& k : c.children()) {
        if (k->isText) out.push_back(k.get());
        collectTexts(*k, out);
    }
}

// No std::exception, so play can tell a failed check from something the game threw.
struct Failure {
    std::string why;
};

}  // namespace

class Session::Impl {
public:
    Impl(plat::Runtime& rt, const Script& script, std::ostream& out, bool echo) : rt_(rt), script_(script), out_(out) {
        // expect log reads trace and device lines in the order they were written
        log_ = rt.traceLines();
        // Lines written before the session existed are copied before the sinks are set, so none is
        // missed and none comes twice.
        log_.insert(log_.end(), rt.device.log.lines().begin(), rt.device.log.lines().end());
        if (echo)
            for (auto& l : log_) out << l << "\n";
        // Lines are kept even when they are not echoed, so expect log works without the trace. The
        // sink captures this, so the Impl must stay at one address, as it does behind the
        // session's unique_ptr.
        auto sink = [this, echo](const std::string& line) {
            log_.push_back(line);
            if (echo) out_ << line << "\n";
        };
        rt.traceSink = sink;
        rt.device.log.sink = sink;
    }
    // Both sinks point into this object and the runtime lives on; left in place, the next log line
    // would call into freed memory.
    ~Impl() {
        rt_.traceSink = nullptr;
        rt_.device.log.sink = nullptr;
    }

    // Returns 0 or 1 and sets why only with 1. upto is a count of commands, cut to the script's
    // length. Each call begins at the first command, while log_ and cursor_ carry on from the call
    // before.
    int play(std::string& why, size_t upto) {
        if (rt_.device.app.quitting()) {
            if (!script_.commands.empty()) quitNote_ = script_.file + ": the game quit at start; no line was run";
            return 0;
        }
        const size_t end = std::min(upto, script_.commands.size());
        for (size_t i = 0; i < end; ++i) {
            const Command& c = script_.commands[i];
            try {
                exec(c);
            } catch (const Failure& f) {
                // Gives "FILE:LINE: the line as written: the reason".
                why = at(c) + c.source + ": " + f.why;
                return 1;
            } catch (const std::exception& e) {
                why = at(c) + c.source + ": the game threw: " + e.what();
                return 1;
            }
            // A quit ends the run as a success. It is tested after the command, so a failure in
            // the command that made the game quit is still reported. The note is left only when
            // lines remain: a quit on the last one says nothing.
            if (rt_.device.app.quitting()) {
                if (i + 1 < end) quitNote_ = at(c) + "the game quit; the lines after it were not run";
                return 0;
            }
        }
        return 0;
    }
    const std::string& quitNote() const { return quitNote_; }

private:
    plat::Runtime& rt_;
    const Script& script_;
    std::ostream& out_;
    std::vector<std::string> log_;
    size_t cursor_ = 0;  // the first log line not yet consumed by expect log
    std::string quitNote_;

    std::string at(const Command& c) const { return script_.file + ":" + std::to_string(c.line) + ": "; }

    // Built anew for each lookup, since the root and its bgClip may change as the game runs. The
    // pointers own nothing and should not be kept across a step of the game. level stays unset
    // when the field is absent or holds something other than a clip.
    Scope scope() const {
        Scope s;
        s.stage = rt_.stage.get();
        s.root = rt_.root.get();
        if (s.root)
            if (auto v = s.root->field("bgClip"))
                if (auto* p = std::get_if<plat::ClipPtr>(&*v)) s.level = p->get();
        return s;
    }

    static Failure notFound(const Path& p, const Found& f) {
        return Failure{p.text + (f.kind == Found::Kind::Ambiguous ? " is ambiguous: " : " does not exist: ") + f.why};
    }

    // For commands that cannot go on without the clip; print, tree and expect missing call resolve
    // themselves because a missing clip is an answer to them.
    plat::Clip& need(const Path& p) {
        Found f = resolve(p, scope());
        if (!f.ok()) throw notFound(p, f);
        return *f.clip;
    }

    // Pointer commands aim at the middle of the bounds; an empty rectangle has no middle to aim
    // at.
    plat::Point centreOf(const plat::Clip& c, const Path& p) {
        plat::Rect b = c.bounds();
        if (b.empty()) throw Failure{p.text + " has no area on the stage"};
        return b.centre();
    }

    // Stricter than tap: the clip must be shown and must be what the pointer would reach at its
    // centre, else the line fails before the button goes down.
    void press(const Command& c) {
        plat::Clip& clip = need(c.path);
        // Shares ownership until the press is over, so the reference stays good even if a pointer
        // event makes the game drop the clip.
        plat::ClipPtr keep = clip.weak().lock();
        Scope sc = scope();
        if (!clip.shown()) {
            // Finds the nearest hidden clip, from this one upwards, to name the real cause. The
            // walk has no test for the top: it counts on shown() being false only when the clip or
            // one of its parents is invisible.
            const plat::Clip* hidden = &clip;
            while (hidden->visible) hidden = hidden->parent();
            throw Failure{c.path.text + " is not shown (" +
                          (hidden == &clip ? "it is hidden" : describe(hidden, sc) + " is hidden") + ")"};
        }
        plat::Point p = centreOf(clip, c.path);
        auto& stage = *rt_.stage;
        // The pointer moves before the hit test, so whatever the game changes under the pointer is
        // already in place when the target is checked.
        stage.pointerMove(p);
        plat::Clip* hit = stage.hitTest(p);
        // A hit on a descendant counts as a hit on the clip, so a button may be pressed through
        // its label.
        if (hit != &clip && !clip.isAncestorOf(hit))
            throw Failure{"the press at (" + num(p.x) + ", " + num(p.y) + ") would reach " + describe(hit, scope()) +
                          ", not " + c.path.text};
        stage.pointerDown(p);
        stage.pointerUp(p);
    }

    // Takes whatever lies under the point and checks nothing; use press to be sure of the target.
    void tap(plat::Point p) {
        auto& stage = *rt_.stage;
        stage.pointerMove(p);
        stage.pointerDown(p);
        stage.pointerUp(p);
    }

    bool matches(const plat::Value& v, const std::string& want) const {
        // The spelling of the expected word picks the type: true or false a bool, a number a
        // double, "none" an empty clip reference and other words a clip's name. A value of another
        // type does not match, so "1" never matches a true field.
        if (want == "true" || want == "false") {
            auto* b = std::get_if<bool>(&v);
            return b && *b == (want == "true");
        }
        double n = 0;
        if (parseNumber(want, n)) {
            auto* d = std::get_if<double>(&v);
            return d && near(*d, n);
        }
        auto* r = std::get_if<plat::ClipPtr>(&v);
        if (!r) return false;
        if (want == "none") return *r == nullptr;
        return *r && nameOf(**r) == want;
    }

    std::string state(const plat::Clip& c) const {
        std::ostringstream s;
        std::string label = c.currentLabel();
        s << "frame " << c.currentFrame() << " of " << c.totalFrames();
        if (!label.empty()) s << " \"" << label << "\"";
        s << (c.isPlaying() ? ", playing" : ", stopped") << (c.shown() ? ", shown" : ", not shown");
        s << ", x " << c.x << ", y " << c.y << ", alpha " << c.alpha << ", scaleX " << c.scaleX << ", scaleY "
          << c.scaleY;
        // Any filter is reported as a glow, the same rule expect glow uses.
        if (!c.filters.empty()) s << ", glow";
        if (c.isText) s << ", text \"" << written(c.text) << "\"";
        auto names = c.fieldNames();
        if (!names.empty()) {
            s << "; fields:";
            for (auto& n : names)
                if (auto v = c.field(n)) s << " " << n << "=" << plat::formatValue(*v);
        }
        return s.str();
    }

    // One line of tree: the name a path finds it by, its symbol, and where it stands.
    static std::string branch(const plat::Clip& c) {
        std::ostringstream s;
        // a clip with neither an instance name nor a symbol (a text field of the asset) has no name a path finds
        std::string name = nameOf(c);
        s << (name.empty() ? "(no name)" : name);
        if (!c.symbolName().empty() && c.symbolName() != name) s << " (" << c.symbolName() << ")";
        s << ": frame " << c.currentFrame() << " of " << c.totalFrames() << (c.shown() ? ", shown" : ", not shown")
          << ", x " << c.x << ", y " << c.y;
        if (c.isText) s << ", text \"" << written(c.text) << "\"";
        return s.str();
    }

    void tree(const plat::Clip& c, int depth) {
        for (auto& k : c.children()) {
            // Two blanks for each level. The caller has printed the starting clip and begins at
            // depth 1.
            out_ << std::string(static_cast<size_t>(2 * depth), ' ') << branch(*k) << "\n";
            tree(*k, depth + 1);
        }
    }

    std::string recentLog() const {
        if (cursor_ >= log_.size()) return "no line was written since";
        std::string s = "written since:";
        size_t from = log_.size() - cursor_ > 8 ? log_.size() - 8 : cursor_;
        if (from > cursor_) s += " ...";
        for (size_t i = from; i < log_.size(); ++i) s += " \"" + log_[i] + "\"";
        return s;
    }

    // Handles all that needs no clip lookup of the expect kind; the remaining operations leave the
    // switch and go to expectClip.
    void exec(const Command& c) {
        switch (c.op) {
            case Op::Frames:
                // Asked before each frame, so a quit in frame 3 of 100 leaves the other 97
                // undrawn.
                for (long i = 0; i < static_cast<long>(c.a) && !rt_.device.app.quitting(); ++i) rt_.renderFrame();
                return;
            case Op::Wait: rt_.advanceMs(c.a); return;
            case Op::Press: press(c); return;
            case Op::Tap: tap({c.a, c.b}); return;
            case Op::TapHere: tap(rt_.stage->pointer()); return;
            case Op::PointerAt: rt_.stage->pointerMove({c.a, c.b}); return;
            case Op::PointerTo: {
                plat::Clip& clip = need(c.path);
                rt_.stage->pointerMove(centreOf(clip, c.path));
                return;
            }
            case Op::KeyBack: rt_.backKey(); return;
            case Op::AppDeactivate: rt_.deactivate(); return;
            case Op::AppActivate: rt_.activate(); return;
            case Op::Interstitial: rt_.device.ads1.answerReady = c.yes; return;
            case Op::Ad2Shown: rt_.device.ads2.raiseShown(); return;
            case Op::Ad2Hidden: rt_.device.ads2.raiseHidden(); return;
            case Op::Rated: rt_.device.rating.rated = c.yes; return;
            case Op::Print: {
                // A path that finds nothing is printed as missing and does not fail the script.
                Found f = resolve(c.path, scope());
                out_ << at(c) << c.path.text << ": " << (f.ok() ? state(*f.clip) : "missing (" + f.why + ")") << "\n";
                return;
            }
            case Op::Tree: {
                Found f = resolve(c.path, scope());
                if (!f.ok()) {
                    out_ << at(c) << c.path.text << ": missing (" << f.why << ")\n";
                    return;
                }
                out_ << at(c) << c.path.text << " is " << branch(*f.clip) << "\n";
                tree(*f.clip, 1);
                return;
            }
            case Op::ExpectLog:
            case Op::ExpectNolog: {
                // expect log moves the cursor past the line it finds, so several in a row must
                // match in order. With A, B, A written, expecting B leaves the cursor at the last
                // A, and expecting B again fails. expect nolog searches the same stretch and
                // leaves the cursor alone.
                for (size_t i = cursor_; i < log_.size(); ++i) {
                    // A part of the line is enough, and upper and lower case differ.
                    if (log_[i].find(c.text) == std::string::npos) continue;
                    if (c.op == Op::ExpectNolog) throw Failure{"it was written: \"" + log_[i] + "\""};
                    cursor_ = i + 1;
                    return;
                }
                if (c.op == Op::ExpectLog) throw Failure{"no such line; " + recentLog()};
                return;
            }
            case Op::ExpectStore:
            case Op::ExpectStoreAbsent: {
                const auto& m = rt_.store().flushed();
                auto it = m.find(c.name);
                if (c.op == Op::ExpectStoreAbsent) {
                    if (it != m.end()) throw Failure{"the store holds " + num(it->second)};
                } else if (it == m.end()) {
                    throw Failure{"the store holds no " + c.name};
                } else if (!near(it->second, c.a)) {
                    // Stored numbers get the same tolerance as clip properties.
                    throw Failure{"the store holds " + num(it->second)};
                }
                return;
            }
            default: break;
        }
        expectClip(c);
    }

    void expectClip(const Command& c) {
        Scope sc = scope();
        Found f = resolve(c.path, sc);
        // Settled before a missing path becomes an error. A hidden clip still exists and fails the
        // line, and so does an ambiguous path.
        if (c.op == Op::ExpectMissing) {
            if (f.ok()) throw Failure{"it exists (" + std::string(f.clip->shown() ? "shown" : "hidden") + ")"};
            if (f.kind == Found::Kind::Ambiguous) throw Failure{f.why};
            return;
        }
        if (!f.ok()) throw notFound(c.path, f);
        const plat::Clip& clip = *f.clip;
        switch (c.op) {
            case Op::ExpectShown:
            case Op::ExpectHidden:
                if (clip.shown() != (c.op == Op::ExpectShown)) throw Failure{clip.shown() ? "it is shown" : "it is hidden"};
                return;
            case Op::ExpectFrame:
                // Frames are compared exactly, without the tolerance used for properties.
                if (clip.currentFrame() != static_cast<int>(c.a))
                    throw Failure{"it is on frame " + std::to_string(clip.currentFrame())};
                return;
            case Op::ExpectLabel: {
                std::string l = clip.currentLabel();
                if (l != c.text)
                    throw Failure{"frame " + std::to_string(clip.currentFrame()) +
                                  (l.empty() ? " has no label" : " carries the label \"" + l + "\"")};
                return;
            }
            case Op::ExpectProp: {
                // Any name not listed ends up as scaleY, which holds only while kForms offers
                // these five. A new property needs its row there and its branch here.
                double v = c.name == "x"       ? clip.x
                           : c.name == "y"     ? clip.y
                           : c.name == "alpha" ? clip.alpha
                           : c.name == "scaleX" ? clip.scaleX
                                                : clip.scaleY;
                if (!near(v, c.a)) throw Failure{c.name + " is " + num(v)};
                return;
            }
            case Op::ExpectText: {
                // The path may name the text field or a clip around it, but then exactly one field
                // must lie inside, hidden ones included. With more, the message lists them so that
                // the script can name one.
                std::vector<const plat::Clip*> texts;
                if (clip.isText)
                    texts.push_back(&clip);
                else
                    collectTexts(clip, texts);
                if (texts.empty()) throw Failure{"it is no text field and holds none"};
                if (texts.size() > 1) {
                    std::string s = "it holds " + std::to_string(texts.size()) + " text fields:";
                    for (auto* t : texts) s += " " + describe(t, sc);
                    throw Failure{s};
                }
                if (written(texts[0]->text) != c.text) throw Failure{"it shows \"" + written(texts[0]->text) + "\""};
                return;
            }
            case Op::ExpectGlow:
                // Equal means wrong: no filter where one was expected, or a filter where none was.
                if (clip.filters.empty() == c.yes) throw Failure{c.yes ? "it has no filter" : "it has a filter"};
                return;
            case Op::ExpectField: {
                // A field that is not there fails the line whatever value was expected, and the
                // message lists the names the clip does have.
                auto v = clip.field(c.name);
                if (!v) {
                    std::string s = "it has no field " + c.name;
                    auto names = clip.fieldNames();
                    if (!names.empty()) {
                        s += " (it has:";
                        for (auto& n : names) s += " " + n;
                        s += ")";
                    }
                    throw Failure{s};
                }
                if (!matches(*v, c.text)) throw Failure{"it is " + plat::formatValue(*v)};
                return;
            }
            default: return;
        }
    }
};

Session::Session(plat::Runtime& rt, const Script& script, std::ostream& out, bool echo)
    : impl_(std::make_unique<Impl>(rt, script, out, echo)) {}
// Defined here, where Impl is complete, because destroying the unique_ptr needs the full type.
Session::~Session() = default;
int Session::play(std::string& why, size_t upto) { return impl_->play(why, upto); }
const std::string& Session::quitNote() const { return impl_->quitNote(); }

}  // namespace player
