/*
 * Builds conditions as closures over a level's flags, each carrying the names of the flags it
 * reads. Combining conditions nests their closures and passes on their lists, so a check of the
 * tables can see every name used without running anything; a condition made by test carries an
 * empty list.
 */
#include "engine/cond.h"

#include "platform/clip.h"

namespace engine {

Cond::Cond(const char* name) : Cond(std::string(name)) {}
// The name is copied into reads_ before the body moves it into the closure.
Cond::Cond(std::string name) : reads_{name} {
    f_ = [name = std::move(name)](const plat::Clip& l) { return l.flag(name); };
}

Cond Cond::never() {
    return test([](const plat::Clip&) { return false; });
}

Cond Cond::test(std::function<bool(const plat::Clip&)> f) { return of(std::move(f), {}); }

Cond Cond::of(std::function<bool(const plat::Clip&)> f, std::vector<std::string> reads) {
    Cond c;
    c.f_ = std::move(f);
    c.reads_ = std::move(reads);
    return c;
}

namespace {
std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
}  // namespace

Cond operator&&(Cond a, Cond b) {
    // Joined before a and b are moved into the closure, after which their lists can't be relied
    // on.
    auto reads = joined(a.reads_, b.reads_);
    return Cond::of([a = std::move(a), b = std::move(b)](const plat::Clip& l) { return a(l) && b(l); },
                    std::move(reads));
}

Cond operator||(Cond a, Cond b) {
    auto reads = joined(a.reads_, b.reads_);
    return Cond::of([a = std::move(a), b = std::move(b)](const plat::Clip& l) { return a(l) || b(l); },
                    std::move(reads));
}

// Negating the default condition, which always holds, gives one that never does.
Cond operator!(Cond a) {
    auto reads = a.reads_;
    return Cond::of([a = std::move(a)](const plat::Clip& l) { return !a(l); }, std::move(reads));
}

Cond flag(std::string name) { return Cond(std::move(name)); }

Cond anyOf(std::initializer_list<std::string> flags) {
    std::vector<std::string> v(flags);
    return Cond::of(
        [v](const plat::Clip& l) {
            for (auto& f : v)
                if (l.flag(f)) return true;
            // Also the result for an empty list of flags.
            return false;
        },
        v);
}

Cond allOf(std::initializer_list<std::string> flags) {
    std::vector<std::string> v(flags);
    return Cond::of(
        [v](const plat::Clip& l) {
            for (auto& f : v)
                if (!l.flag(f)) return false;
            // An empty list holds too, though isAlways() is false for it.
            return true;
        },
        v);
}

}  // namespace engine
