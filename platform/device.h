// Device services behind small interfaces. Every call writes its line to the device log; the
// answers (is an interstitial ready, was the app rated) are set by the front end or the script.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace plat {

class DeviceLog {
public:
    std::function<void(const std::string&)> sink;  // the player's trace printer, the window's stdout
    void write(const std::string& line);
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

class Sound {
public:
    explicit Sound(DeviceLog& log) : log_(log) {}
    void playLoop(const std::string& name);  // from its beginning, looping without end
    void stopAll();
    int playing() const { return playing_; }  // copies of looping music now playing
    std::function<void(const std::string&)> onPlay;
    std::function<void()> onStopAll;

private:
    DeviceLog& log_;
    int playing_ = 0;
};

class Browser {
public:
    explicit Browser(DeviceLog& log) : log_(log) {}
    // Opens only http and https addresses with a host and no character outside an address's own;
    // anything else is refused and traced.
    bool open(const std::string& address);
    std::function<void(const std::string&)> opener;  // the window front end starts the desktop's opener
    static bool acceptable(const std::string& address);

private:
    DeviceLog& log_;
};

enum class Key { Back, Other };

struct KeyEvent {
    Key key = Key::Other;
    bool defaultPrevented = false;
    void preventDefault() { defaultPrevented = true; }
};

class App {
public:
    explicit App(DeviceLog& log) : log_(log) {}
    void quit();
    bool quitting() const { return quit_; }
    void keepAwake();
    int keepAwakeCalls() const { return awake_; }
    std::string architecture = "x86";

    // key-down and activate listeners, known by owner and name like clip handlers
    void onKeyDown(const void* owner, const std::string& name, std::function<void(KeyEvent&)> fn);
    void onActivate(const void* owner, const std::string& name, std::function<void()> fn);
    void keyDown(KeyEvent& e);  // the back key's default action quits unless cancelled
    void raiseActivate();
    std::function<void()> onQuit;

private:
    DeviceLog& log_;
    bool quit_ = false;
    int awake_ = 0;
    std::map<std::pair<const void*, std::string>, std::function<void(KeyEvent&)>> keys_;
    std::map<std::pair<const void*, std::string>, std::function<void()>> activate_;
};

// The banner-and-interstitial advertising extension.
class Ads1 {
public:
    explicit Ads1(DeviceLog& log) : log_(log) {}
    void setKeys(const std::string& banner, const std::string& interstitial);
    void showBanner(const std::string& size, const std::string& position);
    bool isInterstitialReady();
    void showInterstitial();
    void loadInterstitial();
    // The script's answer: while it is "ready" the extension has one ready, until a show uses it
    // up and a load makes one ready again; while it is "none" it never has one.
    bool answerReady = false;
    std::string bannerKey, interstitialKey;

private:
    DeviceLog& log_;
    bool ready_ = true;
};

// The second interstitial extension.
class Ads2 {
public:
    explicit Ads2(DeviceLog& log) : log_(log) {}
    void setLogLevel(const std::string& level);
    void setPublisherKey(const std::string& key);  // never logged
    bool hasPublisherKey() const { return !key_.empty(); }
    void preload();
    void showAd();
    void onShown(std::function<void()> fn) { shown_ = std::move(fn); }
    void onHidden(std::function<void()> fn) { hidden_ = std::move(fn); }
    void raiseShown();
    void raiseHidden();

private:
    DeviceLog& log_;
    std::string key_;
    std::function<void()> shown_, hidden_;
};

class Rating {
public:
    explicit Rating(DeviceLog& log) : log_(log) {}
    void create(const std::vector<std::string>& texts, const std::vector<int>& numbers);
    void launch();
    bool ratedCurrentVersion() const { return rated; }
    void showPrompt(const std::string& title, const std::string& message);
    bool rated = false;  // the script's answer

private:
    DeviceLog& log_;
};

struct Device {
    DeviceLog log;
    Sound sound{log};
    Browser browser{log};
    App app{log};
    Ads1 ads1{log};
    Ads2 ads2{log};
    Rating rating{log};
};

}  // namespace plat
