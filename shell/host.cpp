/*
 * Gives a level the shell it reports to, or one shared host that does nothing when none was set or
 * it is gone, so callers need no null check.
 */
#include "shell/host.h"

namespace shell {

namespace {
struct NoHost final : Host {
    void startLevelTimer(int) override {}
    void stopLevelTimer(int) override {}
    void scoreFunc(int) override {}
    void incFunc() override {}
    void interAdFun() override {}
    void shade(bool) override {}
    void hideOptions() override {}
    void finish(const std::string&) override {}
};
}  // namespace

std::shared_ptr<Host> Hosted::host() const {
    if (auto h = host_.lock()) return h;
    static const auto none = std::make_shared<NoHost>();
    return none;
}

}  // namespace shell
