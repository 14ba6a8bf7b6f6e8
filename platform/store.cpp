#include "platform/store.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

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

Store::Store(std::string path, std::function<void(const std::string&)> trace)
    : path_(std::move(path)), trace_(std::move(trace)) {
    auto say = [this](const std::string& l) {
        if (trace_) trace_(l);
    };
    if (path_.empty()) return;
    std::error_code ec;
    if (!fs::exists(path_, ec)) return;  // a missing file is an empty store
    std::ifstream in(path_, std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    std::string why;
    std::map<std::string, double> read;
    if (!in && !in.eof()) {
        why = "cannot be read";
    } else {
        try {
            auto j = nlohmann::json::parse(buf.str());
            if (!j.is_object()) throw std::runtime_error("not a JSON object");
            for (auto& [k, v] : j.items()) {
                if (!v.is_number()) throw std::runtime_error("the value of \"" + k + "\" is not a number");
                read[k] = v.get<double>();
            }
        } catch (const std::exception& e) {
            why = e.what();
        }
    }
    if (!why.empty()) {
        std::string kept = keepAside(path_);
        say("store: " + path_ + " " + why + "; starting with an empty store" +
            (kept.empty() ? "" : "; the file is kept as " + kept));
        return;
    }
    data_ = flushed_ = std::move(read);
}

std::optional<double> Store::get(const std::string& key) const {
    auto it = data_.find(key);
    if (it == data_.end()) return std::nullopt;
    return it->second;
}

bool Store::flush() {
    if (path_.empty()) {
        flushed_ = data_;
        return true;
    }
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : data_) {
        if (std::isfinite(v) && v == std::floor(v) && std::abs(v) < 9e15) j[k] = static_cast<long long>(v);
        else j[k] = v;
    }
    std::string text = j.dump() + "\n";
    std::error_code ec;
    fs::path p(path_);
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    // written aside and synced, then renamed over the old file: a crash or a full disk leaves
    // either the old file or the new one, never a torn one
    std::string tmp = path_ + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    bool ok = fd >= 0;
    if (ok) {
        const char* d = text.data();
        size_t left = text.size();
        while (ok && left > 0) {
            ssize_t n = ::write(fd, d, left);
            if (n <= 0) ok = false;
            else {
                d += n;
                left -= static_cast<size_t>(n);
            }
        }
        if (ok && ::fsync(fd) != 0) ok = false;
        if (::close(fd) != 0) ok = false;
    }
    if (ok) ok = std::rename(tmp.c_str(), path_.c_str()) == 0;
    if (!ok) {
        std::remove(tmp.c_str());
        if (trace_) trace_("store: could not write " + path_);
        return false;
    }
    flushed_ = data_;
    return true;
}

std::string defaultStorePath() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/escape/Keepsake.json";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/escape/Keepsake.json";
    return "Keepsake.json";
}

}  // namespace plat
