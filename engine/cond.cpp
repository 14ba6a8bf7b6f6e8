#include "engine/cond.h"

#include "platform/clip.h"

namespace engine {

Cond::Cond(const char* name) : Cond(std::string(name)) {}
Cond::Cond(std::string name) {
    f_ = [name = std::move(name)](const plat::Clip& l) { return l.flag(name); };
}

Cond Cond::never() {
    return test([](const plat::Clip&) { return false; });
}

Cond Cond::test(std::function<bool(const plat::Clip&)> f) {
    Cond c;
    c.f_ = std::move(f);
    return c;
}

Cond operator&&(Cond a, Cond b) {
    return Cond::test([a = std::move(a), b = std::move(b)](const plat::Clip& l) { return a(l) && b(l); });
}

Cond operator||(Cond a, Cond b) {
    return Cond::test([a = std::move(a), b = std::move(b)](const plat::Clip& l) { return a(l) || b(l); });
}

Cond operator!(Cond a) {
    return Cond::test([a = std::move(a)](const plat::Clip& l) { return !a(l); });
}

Cond flag(std::string name) { return Cond(std::move(name)); }

Cond anyOf(std::initializer_list<std::string> flags) {
    std::vector<std::string> v(flags);
    return Cond::test([v](const plat::Clip& l) {
        for (auto& f : v)
            if (l.flag(f)) return true;
        return false;
    });
}

Cond allOf(std::initializer_list<std::string> flags) {
    std::vector<std::string> v(flags);
    return Cond::test([v](const plat::Clip& l) {
        for (auto& f : v)
            if (!l.flag(f)) return false;
        return true;
    });
}

}  // namespace engine
