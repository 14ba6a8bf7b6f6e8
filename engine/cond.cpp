#include "engine/cond.h"

#include "platform/clip.h"

namespace engine {

Cond::Cond(const char* name) : Cond(std::string(name)) {}
Cond::Cond(std::string name) : reads_{name} {
    f_ = [name = std::move(name)](const plat::Clip& l) { return l.flag(name); };
}

Cond Cond::never() {
    return of([](const plat::Clip&) { return false; }, {}, false);
}

Cond Cond::test(std::function<bool(const plat::Clip&)> f) { return of(std::move(f), {}, true); }

Cond Cond::of(std::function<bool(const plat::Clip&)> f, std::vector<std::string> reads, bool ownTest) {
    Cond c;
    c.f_ = std::move(f);
    c.reads_ = std::move(reads);
    c.ownTest_ = ownTest;
    return c;
}

namespace {
std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
}  // namespace

Cond operator&&(Cond a, Cond b) {
    auto reads = joined(a.reads_, b.reads_);
    bool own = a.ownTest_ || b.ownTest_;
    return Cond::of([a = std::move(a), b = std::move(b)](const plat::Clip& l) { return a(l) && b(l); },
                    std::move(reads), own);
}

Cond operator||(Cond a, Cond b) {
    auto reads = joined(a.reads_, b.reads_);
    bool own = a.ownTest_ || b.ownTest_;
    return Cond::of([a = std::move(a), b = std::move(b)](const plat::Clip& l) { return a(l) || b(l); },
                    std::move(reads), own);
}

Cond operator!(Cond a) {
    auto reads = a.reads_;
    bool own = a.ownTest_;
    return Cond::of([a = std::move(a)](const plat::Clip& l) { return !a(l); }, std::move(reads), own);
}

Cond flag(std::string name) { return Cond(std::move(name)); }

Cond anyOf(std::initializer_list<std::string> flags) {
    std::vector<std::string> v(flags);
    return Cond::of(
        [v](const plat::Clip& l) {
            for (auto& f : v)
                if (l.flag(f)) return true;
            return false;
        },
        v, false);
}

Cond allOf(std::initializer_list<std::string> flags) {
    std::vector<std::string> v(flags);
    return Cond::of(
        [v](const plat::Clip& l) {
            for (auto& f : v)
                if (!l.flag(f)) return false;
            return true;
        },
        v, false);
}

}  // namespace engine
