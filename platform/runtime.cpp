/*
 * Makes clips from asset symbols and registered factories, and keeps the process-wide pointer
 * through which the game's code reaches its runtime. The constructor sets that pointer and makes
 * the stage; start() then has the library create the root clip on it. Factories are looked up when
 * a clip is built, so a class registered later does not change clips already made.
 */
#include "platform/runtime.h"

#include <stdexcept>

namespace plat {

namespace {
Runtime* g_current = nullptr;
}

// ---- Library

void Library::registerClass(const std::string& symbol, Factory f) { classes_[symbol] = std::move(f); }

bool Library::exists(const std::string& symbol) const {
    return hasClass(symbol) || (assets && assets->find(symbol));
}

std::vector<std::string> Library::classNames() const {
    std::vector<std::string> out;
    for (auto& [k, v] : classes_) out.push_back(k);
    return out;
}

// Either source is enough: a symbol without a factory becomes a plain Clip, and a factory without
// a symbol leaves symbol_ null. A factory that returns null makes the whole build null.
ClipPtr Library::build(const std::string& symbol) {
    const Symbol* sym = assets ? assets->find(symbol) : nullptr;
    auto it = classes_.find(symbol);
    if (!sym && it == classes_.end()) return nullptr;
    ClipPtr c = it != classes_.end() ? it->second() : std::make_shared<Clip>();
    if (!c) return nullptr;
    c->symbol_ = sym;
    c->frame_ = 1;
    std::vector<ClipPtr> made;
    c->buildChildren(0, 1, made);
    return c;
}

ClipPtr Library::create(const std::string& symbol, Clip* parent, const std::function<void(Clip&)>& prepare) {
    ClipPtr c = build(symbol);
    if (!c) return nullptr;
    if (prepare) prepare(*c);
    if (parent) parent->addChild(c);
    c->initTree();
    return c;
}

// ---- Random

double Random::next() {
    // A fixed value comes back as given, with no range check, and the generator does not advance.
    if (fixed_) return fixedValue_;
    // 53 random bits give a uniform double in [0, 1)
    return static_cast<double>(gen_() >> 11) * (1.0 / 9007199254740992.0);
}

// ---- Runtime

Runtime::Runtime(const Assets& a, Options opts) : assets(a), clock(a.fps), opts_(std::move(opts)) {
    // Thrown before g_current is touched; a constructor that throws runs no destructor, so the
    // first runtime stays current.
    if (g_current) throw std::logic_error("one runtime at a time");
    g_current = this;
    library.assets = &assets;
    stage = std::make_shared<Stage>(a.width, a.height);
    stage->setName("stage");
    device.app.architecture = opts_.architecture;
}

Runtime::~Runtime() {
    // The display list goes first, while the runtime that its destructors may reach still stands.
    root.reset();
    stage.reset();
    g_current = nullptr;
}

Runtime& Runtime::current() {
    if (!g_current) throw std::logic_error("no runtime");
    return *g_current;
}

bool Runtime::exists() { return g_current != nullptr; }

void Runtime::trace(const std::string& line) {
    trace_.push_back(line);
    if (traceSink) traceSink(line);
}

Store& Runtime::store() {
    // Made once, on first use. A medium wins over storePath when both are set.
    if (store_) return *store_;
    auto traced = [this](const std::string& l) { trace(l); };
    if (opts_.storeMedium) store_ = std::make_unique<Store>(opts_.storeMedium, traced, opts_.warn);
    else store_ = std::make_unique<Store>(opts_.storePath, traced, opts_.warn);
    return *store_;
}

void Runtime::start() {
    if (assets.root.empty()) throw std::logic_error("the assets name no root");
    root = library.create(assets.root, stage.get());
    if (!root) throw std::logic_error("the root symbol " + assets.root + " cannot be made");
}

void Runtime::activate() {
    // Set before the handlers run, so one that asks active() already sees the new state.
    active_ = true;
    device.app.raiseActivate();
    stage->broadcast(Ev::Activate);
}

void Runtime::deactivate() {
    active_ = false;
    stage->broadcast(Ev::Deactivate);
}

void Runtime::backKey() {
    KeyEvent e;
    e.key = Key::Back;
    device.app.keyDown(e);
}

}  // namespace plat
