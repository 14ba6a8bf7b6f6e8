#include "platform/store.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/jsondepth.h"

namespace plat {

namespace fs = std::filesystem;

namespace {
// Keeps a file that could not be read beside the store, never overwriting an earlier one.
std::string keepAside(const std::string& path) {
    for (int i = 0;; ++i) {
        std::string to = path + ".bad" + (i ? std::to_string(i) : "");
        std::error_code ec;
        if (fs::exists(to, ec)) continue;
        fs::rename(path, to, ec);
        return ec ? std::string() : to;
    }
}
}  // namespace

Store::Store(std::string path, std::function<void(const std::string&)> trace, std::function<void(const std::string&)> warn)
    : path_(std::move(path)), trace_(std::move(trace)), warn_(std::move(warn)) {
    if (path_.empty()) return;
    std::error_code ec;
    if (fs::is_directory(path_, ec)) {
        // what a folder holds is the user's own: it is neither read nor moved
        say("store: " + path_ + ": a folder, not a file; starting with an empty store");
        return;
    }
    if (!fs::exists(path_, ec)) return;  // a missing file is an empty store
    std::ifstream in(path_, std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    std::string why = !in && !in.eof() ? "cannot be read" : parse(buf.str());
    if (!why.empty()) {
        std::string kept = keepAside(path_);
        say("store: " + path_ + ": " + why + "; starting with an empty store" +
            (kept.empty() ? "" : "; the file is kept as " + kept));
    }
}

Store::Store(std::shared_ptr<StoreMedium> medium, std::function<void(const std::string&)> trace,
             std::function<void(const std::string&)> warn)
    : medium_(std::move(medium)), path_(medium_->name()), trace_(std::move(trace)), warn_(std::move(warn)) {
    std::optional<std::string> text;
    std::string why;
    if (!medium_->read(text, why)) {
        say("store: " + path_ + ": " + why + "; starting with an empty store");
        return;
    }
    if (!text) return;  // nothing kept yet: an empty store
    why = parse(*text);
    if (!why.empty()) {
        std::string kept = medium_->keepAside(*text);
        say("store: " + path_ + ": " + why + "; starting with an empty store" +
            (kept.empty() ? "" : "; the text is kept as " + kept));
    }
}

// a store the game cannot use is said where a failed save is: the player sees it
void Store::say(const std::string& line) const {
    if (trace_) trace_(line);
    if (warn_) warn_(line);
}

std::string Store::parse(const std::string& text) {
    if (nestsTooDeep(text)) return "nests more than " + std::to_string(kMostJsonNesting) + " levels deep";
    std::map<std::string, double> read;
    try {
        auto j = nlohmann::json::parse(text);
        if (!j.is_object()) throw std::runtime_error("not a JSON object");
        for (auto& [k, v] : j.items()) {
            if (!v.is_number()) throw std::runtime_error("the value of \"" + k + "\" is not a number");
            read[k] = v.get<double>();
        }
    } catch (const nlohmann::json::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 1, ...": the words after the tag
        std::string what = e.what();
        size_t tag = what.find("] ");
        return tag == std::string::npos ? what : what.substr(tag + 2);
    } catch (const std::exception& e) {
        return e.what();
    }
    data_ = flushed_ = std::move(read);
    return {};
}

std::optional<double> Store::get(const std::string& key) const {
    auto it = data_.find(key);
    if (it == data_.end()) return std::nullopt;
    return it->second;
}

namespace {
// The file that a write replaces: a store that is a link is written through to what it names.
fs::path writtenFile(const fs::path& store) {
    fs::path p = store;
    for (int hops = 0; hops < 40; ++hops) {  // the system's own bound on a chain of links
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec))) break;
        fs::path to = fs::read_symlink(p, ec);
        if (ec) break;
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    return p;
}

bool writeAll(int fd, const std::string& text) {
    const char* d = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, d, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        d += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

std::string Store::text() const {
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : data_) {
        if (std::isfinite(v) && v == std::floor(v) && std::abs(v) < 9e15) j[k] = static_cast<long long>(v);
        else j[k] = v;
    }
    return j.dump() + "\n";
}

bool Store::flush() {
    if (path_.empty()) {
        flushed_ = data_;
        return true;
    }
    std::string why;
    bool ok = medium_ ? medium_->write(text(), why) : saveFile(why);
    if (!ok) {
        // said once until a save succeeds again: a game that saves often must not flood its output
        if (!failing_) say("store: cannot save " + path_ + ": " + why + "; the game goes on and tries again at the next save");
        failing_ = true;
        return false;
    }
    failing_ = false;
    flushed_ = data_;
    return true;
}

bool Store::saveFile(std::string& why) {
    std::string text = this->text();
    fs::path target = writtenFile(path_);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // Written to a file of its own beside the target (made new, so never through a planted link,
    // and named for this writer, so two games saving at once never share it), synced, then renamed
    // over the target: a crash leaves the old file or the new one, and the last whole write wins.
    std::string tmp = target.string() + ".tmp." + std::to_string(::getpid()) + ".XXXXXX";
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        tmp.clear();
    } else {
        bool ok = ::fchmod(fd, 0644) == 0 && writeAll(fd, text) && ::fsync(fd) == 0;
        if (!ok) why = std::strerror(errno);
        if (::close(fd) != 0 && ok) {
            ok = false;
            why = std::strerror(errno);
        }
        if (ok && std::rename(tmp.c_str(), target.c_str()) != 0) why = std::strerror(errno);
    }
    if (why.empty()) return true;
    if (!tmp.empty()) ::unlink(tmp.c_str());
    return false;
}

std::string defaultStorePath() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/escape/Keepsake.json";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/escape/Keepsake.json";
    return "Keepsake.json";
}

std::string unusableStore(const std::string& path) {
    auto no = [&](const std::string& why) { return path + ": cannot be the store: " + why; };
    std::error_code ec;
    if (fs::is_directory(path, ec)) return no("it is a folder, not a file");
    fs::path folder = fs::path(path).parent_path();
    if (!folder.empty() && !fs::exists(folder, ec)) return no("the folder " + folder.string() + " does not exist");
    return {};
}

}  // namespace plat
