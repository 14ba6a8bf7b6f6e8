// Conditions on a level's flags, written in tables: "use2", anyOf({"use2", "use4"}), !flag("ph12").
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace plat {
class Clip;
}

namespace engine {

class Cond {
public:
    Cond() = default;  // always holds
    Cond(const char* flag);  // NOLINT: a bare flag name reads as "that flag is set"
    Cond(std::string flag);  // NOLINT
    static Cond always() { return Cond(); }
    static Cond never();
    // A condition of its own, for a rule that tests something no other does.
    static Cond test(std::function<bool(const plat::Clip& level)> f);

    bool operator()(const plat::Clip& level) const { return !f_ || f_(level); }
    bool isAlways() const { return !f_; }
    // The flags it reads, so that the tables can be checked against the flags a level declares
    // (what a Cond::test reads is its own, and no check sees into it).
    const std::vector<std::string>& reads() const { return reads_; }

    friend Cond operator&&(Cond a, Cond b);
    friend Cond operator||(Cond a, Cond b);
    friend Cond operator!(Cond a);

private:
    std::function<bool(const plat::Clip&)> f_;
    std::vector<std::string> reads_;
    // a condition made of others, reading what they read
    static Cond of(std::function<bool(const plat::Clip&)> f, std::vector<std::string> reads);
    friend Cond anyOf(std::initializer_list<std::string> flags);
    friend Cond allOf(std::initializer_list<std::string> flags);
};

Cond flag(std::string name);
Cond anyOf(std::initializer_list<std::string> flags);
Cond allOf(std::initializer_list<std::string> flags);

}  // namespace engine
