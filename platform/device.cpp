/*
 * Records what the program asks of the device as lines in one shared log, and passes some requests
 * on to callbacks that the front end may set. The services hold the log by reference, so it has to
 * outlive them. App also keeps the key and activate listeners and decides, once they have run,
 * whether the back key quits.
 */
#include "platform/device.h"

#include <cctype>

namespace plat {

void DeviceLog::write(const std::string& line) {
    // Stored before the sink is called, so a sink that reads lines() finds this line there.
    lines_.push_back(line);
    if (sink) sink(line);
}

void Sound::playLoop(const std::string& name) {
    // Each call counts as another copy: two without a stopAll between them make playing() 2.
    ++playing_;
    log_.write("sound: play " + name);
    if (onPlay) onPlay(name);
}

void Sound::stopAll() {
    playing_ = 0;
    log_.write("sound: stop all");
    if (onStopAll) onStopAll();
}

// The desktop's opener is a shell script: an address holds only what RFC 3986 lets one hold
// (a % only as the start of an escape) and names a host.
bool Browser::acceptable(const std::string& a) {
    size_t from = a.rfind("https://", 0) == 0 ? 8 : a.rfind("http://", 0) == 0 ? 7 : 0;
    if (from == 0) return false;
    static const std::string allowed =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~:/?#[]@!$&'()*+,;=";
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == '%') {
            // An escape needs two hex digits after the %, so one cut off by the end of the string
            // is refused. The cast is there because isxdigit is undefined for negative values.
            if (i + 2 >= a.size() || !std::isxdigit(static_cast<unsigned char>(a[i + 1])) ||
                !std::isxdigit(static_cast<unsigned char>(a[i + 2])))
                return false;
        } else if (allowed.find(a[i]) == std::string::npos) {
            return false;
        }
    }
    // the host: the authority without its user part and port
    std::string authority = a.substr(from, a.find_first_of("/?#", from) - from);
    std::string host = authority.substr(authority.find('@') == std::string::npos ? 0 : authority.rfind('@') + 1);
    // Handled before the port is cut off, because a bracketed host contains colons itself.
    if (!host.empty() && host[0] == '[') {
        size_t close = host.find(']');
        return close != std::string::npos && close > 1;  // [an IPv6 address], not []
    }
    return !host.substr(0, host.find(':')).empty();
}

// True means the address was accepted and logged, even when no opener is set. A refused address is
// not itself written to the log.
bool Browser::open(const std::string& address) {
    if (!acceptable(address)) {
        log_.write("browser: refused an address that is not a well-formed http or https address");
        return false;
    }
    log_.write("browser: open " + address);
    if (opener) opener(address);
    return true;
}

void App::quit() {
    if (quit_) return;
    // Set before the callback, so a quit() from inside it returns at once and onQuit runs only
    // once.
    quit_ = true;
    log_.write("app: quit");
    if (onQuit) onQuit();
}

void App::keepAwake() { ++awake_; }

void App::onKeyDown(const void* owner, const std::string& name, std::function<void(KeyEvent&)> fn) {
    // try_emplace keeps the first function registered for an owner and name; a later one is
    // ignored.
    keys_.try_emplace({owner, name}, std::move(fn));
}

void App::onActivate(const void* owner, const std::string& name, std::function<void()> fn) {
    activate_.try_emplace({owner, name}, std::move(fn));
}

void App::keyDown(KeyEvent& e) {
    // A copy, so a listener may register others during the loop; those wait for the next key. They
    // run in the map's order, by owner and then name, not in order of registration.
    auto snap = keys_;
    for (auto& [k, fn] : snap) fn(e);
    if (e.key == Key::Back && !e.defaultPrevented) quit();  // the back key's own action leaves the app
}

void App::raiseActivate() {
    auto snap = activate_;
    for (auto& [k, fn] : snap) fn();
}

void Ads1::setKeys(const std::string& banner, const std::string& interstitial) {
    bannerKey = banner;
    interstitialKey = interstitial;
    log_.write("ads1: set keys");
}

void Ads1::showBanner(const std::string& size, const std::string& position) {
    log_.write("ads1: show banner");
    (void)size;
    (void)position;
}

// The script's answer has the last word: with answerReady false, loading changes nothing here.
// With it true, the result goes false after a show and true again after a load.
bool Ads1::isInterstitialReady() { return answerReady && ready_; }

void Ads1::showInterstitial() {
    log_.write("ads1: show interstitial");
    ready_ = false;
}

void Ads1::loadInterstitial() {
    log_.write("ads1: load interstitial");
    ready_ = true;
}

void Ads2::setLogLevel(const std::string& level) { log_.write("ads2: log level " + level); }

void Ads2::setPublisherKey(const std::string& key) {
    key_ = key;
    // The line leaves out the key itself.
    log_.write("ads2: publisher key set");
}

void Ads2::preload() { log_.write("ads2: preload"); }
void Ads2::showAd() { log_.write("ads2: show ad"); }

void Ads2::raiseShown() {
    // The callback is optional, and a later onShown replaces the one before.
    if (shown_) shown_();
}

void Ads2::raiseHidden() {
    if (hidden_) hidden_();
}

void Rating::create(const std::vector<std::string>& texts, const std::vector<int>& numbers) {
    (void)texts;
    (void)numbers;
    log_.write("rating: create");
}

void Rating::launch() { log_.write("rating: launch"); }

void Rating::showPrompt(const std::string& title, const std::string& message) {
    log_.write("rating: show prompt");
    (void)title;
    (void)message;
}

}  // namespace plat
