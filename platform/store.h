// The progress store: a named key-value store of numbers kept in a JSON file.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace plat {

// Where the store's JSON text lives when it is not a file of its own: a front end's storage (the
// page's localStorage). The store reads, checks and writes the text; the medium only keeps it.
class StoreMedium {
public:
    virtual ~StoreMedium() = default;
    // What messages call it: "localStorage \"Keepsake\"".
    virtual std::string name() const = 0;
    // The text kept; none when nothing is. False with why when it cannot be read.
    virtual bool read(std::optional<std::string>& text, std::string& why) = 0;
    // Keeps a text that could not be read aside and forgets it; where it is now, empty if nowhere.
    virtual std::string keepAside(const std::string& text) = 0;
    // Replaces the text whole; false with why.
    virtual bool write(const std::string& text, std::string& why) = 0;
};

class Store {
public:
    // An empty path keeps the store in memory only. A file that cannot be read or parsed gives an
    // empty store; the bad file is kept beside it (FILE.bad, FILE.bad1, ...) and trace and warn say
    // why and where. A folder gives an empty store too, and is left as it is.
    // A save that fails is said to trace and to warn, once until a save succeeds again.
    explicit Store(std::string path, std::function<void(const std::string&)> trace = {},
                   std::function<void(const std::string&)> warn = {});
    // The same JSON, read from and written to a medium instead of a file; path() is its name.
    Store(std::shared_ptr<StoreMedium> medium, std::function<void(const std::string&)> trace = {},
          std::function<void(const std::string&)> warn = {});

    bool has(const std::string& key) const { return data_.count(key) != 0; }
    std::optional<double> get(const std::string& key) const;
    void set(const std::string& key, double v) { data_[key] = v; }
    // Writes aside, then replaces the file, so a crash never leaves a torn file. False on failure;
    // the values stay in memory and the next flush tries again.
    bool flush();
    const std::map<std::string, double>& flushed() const { return flushed_; }
    const std::string& path() const { return path_; }

private:
    void say(const std::string& line) const;
    // Reads the text into the store; the reason it cannot, else empty.
    std::string parse(const std::string& text);
    std::string text() const;
    bool saveFile(std::string& why);
    std::shared_ptr<StoreMedium> medium_;
    std::string path_;
    std::function<void(const std::string&)> trace_, warn_;
    bool failing_ = false;
    std::map<std::string, double> data_, flushed_;
};

std::string defaultStorePath();  // the per-user data folder's Keepsake.json

// Why a file the user names cannot hold the store, as "FILE: cannot be the store: why"; empty when
// it can. A folder is no store, and a file in a folder that does not exist would never be saved.
std::string unusableStore(const std::string& path);

}  // namespace plat
