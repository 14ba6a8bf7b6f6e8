#include "engine/step.h"

namespace engine {

Step Step::only(Cond c) const {
    Step s = *this;
    s.when = when.isAlways() ? std::move(c) : (when && std::move(c));
    return s;
}

namespace {
Step make(Do what, std::string name = {}, int n = 0) { return {.what = what, .name = std::move(name), .n = n}; }
}  // namespace

Step setFlag(std::string f) { return make(Do::SetFlag, std::move(f)); }
Step clearFlag(std::string f) { return make(Do::ClearFlag, std::move(f)); }
Step hide(std::string c) { return make(Do::Hide, std::move(c)); }
Step show(std::string c) { return make(Do::Show, std::move(c)); }
Step noPress(std::string c) { return make(Do::NoPress, std::move(c)); }
Step toFrame(std::string c, int frame) { return make(Do::Frame, std::move(c), frame); }
Step nextFrame(std::string c) { return make(Do::NextFrame, std::move(c)); }
Step fullAlpha(std::string c) { return make(Do::FullAlpha, std::move(c)); }
Step showBlocker() { return make(Do::ShowBlocker); }
Step hideBlocker() { return make(Do::HideBlocker); }
Step showBack() { return make(Do::ShowBack); }
Step hideBack() { return make(Do::HideBack); }
Step hideOptions() { return make(Do::HideOptions); }
Step showItem(int item) { return make(Do::ShowItem, {}, item); }
Step hideItem(int item) { return make(Do::HideItem, {}, item); }
Step itemShownIf(int item, Cond c) { return {.what = Do::ItemShownIf, .n = item, .test = std::move(c)}; }
Step removeItem(int item, std::string guard) { return {.what = Do::RemoveItem, .n = item, .guard = std::move(guard)}; }
Step interAd() { return make(Do::InterAd); }
Step hideTarget() { return make(Do::HideTarget); }
Step gotoScene(std::string label) { return make(Do::Goto, std::move(label)); }
Step endLevel() { return make(Do::EndLevel); }
Step useCounted(int which) { return make(Do::UseCounted, {}, which); }
Step call(void (*fn)(Level&, plat::Clip&)) { return {.what = Do::Call, .fn = fn}; }

Steps operator+(Steps a, const Steps& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Steps when(const Cond& c, const Steps& s) {
    Steps out;
    for (auto& step : s) out.push_back(step.only(c));
    return out;
}

}  // namespace engine
