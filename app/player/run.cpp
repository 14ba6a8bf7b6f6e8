#include "app/player/run.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/game.h"
#include "app/player/paths.h"
#include "app/player/player.h"
#include "app/player/script.h"
#include "app/player/testkit.h"
#include "app/render/render.h"
#include "platform/runtime.h"

namespace player {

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
        if (a == "--trace") {
            cfg.trace = true;
            continue;
        }
        std::string* into = nullptr;
        if (a == "--store") into = &cfg.store;
        else if (a == "--arch") into = &cfg.arch;
        else if (a == "--settings") into = &cfg.settings;
        else if (a == "--screenshot") into = &cfg.screenshot;
        else if (a == "--assets") into = &cfg.assets;
        else if (a != "--random") return fail("unknown option '" + a + "'");
        if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0)
            return fail(a + " needs a value");
        const std::string& v = args[++i];
        if (into) {
            *into = v;
            continue;
        }
        if (v.rfind("seed:", 0) == 0) {
            std::string n = v.substr(5);
            uint64_t s = 0;
            auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), s);
            if (n.empty() || ec != std::errc() || end != n.data() + n.size())
                return fail("--random seed:N takes a whole number N of 0 or more, not '" + n + "'");
            cfg.seed = s;
            cfg.fixed.reset();
        } else if (v.rfind("fixed:", 0) == 0) {
            double r = 0;
            if (!parseNumber(v.substr(6), r) || r < 0 || r >= 1)
                return fail("--random fixed:R takes a number R with 0 <= R < 1, not '" + v.substr(6) + "'");
            cfg.fixed = r;
            cfg.seed.reset();
        } else {
            return fail("--random takes seed:N or fixed:R, not '" + v + "'");
        }
    }
    if (cfg.script.empty()) return fail("no script; usage: escape --headless SCRIPT [options]");
    return true;
}

namespace {

bool readFile(const std::string& path, std::string& text, std::string& why) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        why = "it is a folder, not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::strerror(errno);
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) {
        why = "read error";
        return false;
    }
    text = s.str();
    return true;
}

std::string num(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

bool near(double a, double b) { return std::abs(a - b) <= 0.01 + 1e-9; }

void collectTexts(const plat::Clip& c, std::vector<const plat::Clip*>& out) {
    for (auto& k : c.children()) {
        if (k->isText) out.push_back(k.get());
        collectTexts(*k, out);
    }
}

struct Failure {
    std::string why;
};

// The script's commands on a started runtime.
class Session {
public:
    Session(plat::Runtime& rt, const Script& script, std::vector<std::string>& log, std::ostream& out)
        : rt_(rt), script_(script), log_(log), out_(out) {}

    // 0 when every expectation held; 1 with the message in why when one failed.
    int play(std::string& why) {
        if (rt_.device.app.quitting()) {
            if (!script_.commands.empty()) quitNote_ = script_.file + ": the game quit at start; no line was run";
            return 0;
        }
        for (size_t i = 0; i < script_.commands.size(); ++i) {
            const Command& c = script_.commands[i];
            try {
                exec(c);
            } catch (const Failure& f) {
                why = at(c) + c.source + ": " + f.why;
                return 1;
            } catch (const std::exception& e) {
                why = at(c) + c.source + ": the game threw: " + e.what();
                return 1;
            }
            if (rt_.device.app.quitting()) {
                if (i + 1 < script_.commands.size()) quitNote_ = at(c) + "the game quit; the lines after it were not run";
                return 0;
            }
        }
        return 0;
    }
    const std::string& quitNote() const { return quitNote_; }

private:
    plat::Runtime& rt_;
    const Script& script_;
    std::vector<std::string>& log_;
    std::ostream& out_;
    size_t cursor_ = 0;  // the first log line not yet consumed by expect log
    std::string quitNote_;

    std::string at(const Command& c) const { return script_.file + ":" + std::to_string(c.line) + ": "; }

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

    plat::Clip& need(const Path& p) {
        Found f = resolve(p, scope());
        if (!f.ok()) throw notFound(p, f);
        return *f.clip;
    }

    plat::Point centreOf(const plat::Clip& c, const Path& p) {
        plat::Rect b = c.bounds();
        if (b.empty()) throw Failure{p.text + " has no area on the stage"};
        return b.centre();
    }

    void press(const Command& c) {
        plat::Clip& clip = need(c.path);
        plat::ClipPtr keep = clip.weak().lock();
        Scope sc = scope();
        if (!clip.shown()) {
            const plat::Clip* hidden = &clip;
            while (hidden->visible) hidden = hidden->parent();
            throw Failure{c.path.text + " is not shown (" +
                          (hidden == &clip ? "it is hidden" : describe(hidden, sc) + " is hidden") + ")"};
        }
        plat::Point p = centreOf(clip, c.path);
        auto& stage = *rt_.stage;
        stage.pointerMove(p);
        plat::Clip* hit = stage.hitTest(p);
        if (hit != &clip && !clip.isAncestorOf(hit))
            throw Failure{"the press at (" + num(p.x) + ", " + num(p.y) + ") would reach " + describe(hit, scope()) +
                          ", not " + c.path.text};
        stage.pointerDown(p);
        stage.pointerUp(p);
    }

    void tap(plat::Point p) {
        auto& stage = *rt_.stage;
        stage.pointerMove(p);
        stage.pointerDown(p);
        stage.pointerUp(p);
    }

    bool matches(const plat::Value& v, const std::string& want) const {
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
        if (!c.filters.empty()) s << ", glow";
        if (c.isText) s << ", text \"" << c.text << "\"";
        auto names = c.fieldNames();
        if (!names.empty()) {
            s << "; fields:";
            for (auto& n : names)
                if (auto v = c.field(n)) s << " " << n << "=" << plat::formatValue(*v);
        }
        return s.str();
    }

    std::string recentLog() const {
        if (cursor_ >= log_.size()) return "no line was written since";
        std::string s = "written since:";
        size_t from = log_.size() - cursor_ > 8 ? log_.size() - 8 : cursor_;
        if (from > cursor_) s += " ...";
        for (size_t i = from; i < log_.size(); ++i) s += " \"" + log_[i] + "\"";
        return s;
    }

    void exec(const Command& c) {
        switch (c.op) {
            case Op::Frames:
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
                Found f = resolve(c.path, scope());
                out_ << at(c) << c.path.text << ": " << (f.ok() ? state(*f.clip) : "missing (" + f.why + ")") << "\n";
                return;
            }
            case Op::ExpectLog:
            case Op::ExpectNolog: {
                for (size_t i = cursor_; i < log_.size(); ++i) {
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
                double v = c.name == "x"       ? clip.x
                           : c.name == "y"     ? clip.y
                           : c.name == "alpha" ? clip.alpha
                           : c.name == "scaleX" ? clip.scaleX
                                                : clip.scaleY;
                if (!near(v, c.a)) throw Failure{c.name + " is " + num(v)};
                return;
            }
            case Op::ExpectText: {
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
                if (texts[0]->text != c.text) throw Failure{"it shows \"" + texts[0]->text + "\""};
                return;
            }
            case Op::ExpectGlow:
                if (clip.filters.empty() == c.yes) throw Failure{c.yes ? "it has no filter" : "it has a filter"};
                return;
            case Op::ExpectField: {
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

uint64_t timeSeed() {
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

namespace {

int runChecked(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Config cfg;
    std::string why;
    if (!parseArgs(args, cfg, &why)) {
        err << "escape --headless: " << why << "\n";
        return 2;
    }
    if (cfg.assets.empty()) cfg.assets = game::defaultAssetsDir();
    if (cfg.settings.empty()) cfg.settings = game::defaultSettingsFile();
    if (cfg.store.empty()) cfg.store = plat::defaultStorePath();

    std::string text;
    if (!readFile(cfg.script, text, why)) {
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

    nlohmann::json settings;
    if (!readFile(cfg.settings, text, why)) {
        err << cfg.settings << ": cannot read the settings: " << why << "\n";
        return 2;
    }
    try {
        settings = nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        err << cfg.settings << ": the settings are not JSON: " << e.what() << "\n";
        return 2;
    }
    if (!settings.is_object()) {
        err << cfg.settings << ": the settings must be a JSON object\n";
        return 2;
    }

    plat::Options opts;
    opts.storePath = cfg.store;
    opts.architecture = cfg.arch;
    plat::Runtime rt(assets, opts);
    game::registerClasses(rt.library);
    if (assets.root == testkit::rootSymbol) testkit::registerClasses(rt.library);
    try {
        assets.validate(rt.library.classNames());
    } catch (const std::exception& e) {
        err << e.what() << "\n";
        return 2;
    }
    rt.settings = std::move(settings);
    if (cfg.fixed)
        rt.random.fix(*cfg.fixed);
    else
        rt.random.seed(cfg.seed ? *cfg.seed : timeSeed());

    // expect log reads trace and device lines in the order they were written
    std::vector<std::string> log(rt.traceLines());
    log.insert(log.end(), rt.device.log.lines().begin(), rt.device.log.lines().end());
    if (cfg.trace)
        for (auto& l : log) out << l << "\n";
    auto sink = [&log, &out, show = cfg.trace](const std::string& line) {
        log.push_back(line);
        if (show) out << line << "\n";
    };
    rt.traceSink = sink;
    rt.device.log.sink = sink;

    int status = 0;
    Session session(rt, script, log, out);
    try {
        rt.start();
        status = session.play(why);
    } catch (const std::exception& e) {
        why = cfg.script + ": the game threw at start: " + e.what();
        status = 1;
    }
    out.flush();
    if (status != 0) err << why << "\n";
    if (!session.quitNote().empty()) err << session.quitNote() << "\n";

    if (!cfg.screenshot.empty()) {
        std::string werr;
        bool written = false;
        try {
            written = render::writePng(render::draw(rt), cfg.screenshot, &werr);
        } catch (const std::exception& e) {
            werr = e.what();
        }
        if (!written) {
            err << cfg.screenshot << ": cannot write the screenshot" << (werr.empty() ? "" : " (" + werr + ")") << "\n";
            if (status == 0) status = 2;
        }
    }
    rt.traceSink = nullptr;
    rt.device.log.sink = nullptr;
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
