// The progress store file: written aside then replaced; a bad file is kept, never overwritten.
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include <sys/resource.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/store.h"

namespace fs = std::filesystem;
using plat::Store;

struct StoreFile : ::testing::Test {
    fs::path dir;
    std::vector<std::string> traced;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("escape-store-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string file() const { return (dir / "Keepsake.json").string(); }
    void write(const std::string& text) { std::ofstream(file()) << text; }
    std::string read(const fs::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // the files of the folder besides the store
    std::vector<std::string> others() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename() != "Keepsake.json") out.push_back(e.path().filename().string());
        return out;
    }
    auto tracer() {
        return [this](const std::string& l) { traced.push_back(l); };
    }
};

TEST_F(StoreFile, MissingFileIsAnEmptyStoreAndFlushWritesJson) {
    Store s(file(), tracer());
    EXPECT_FALSE(s.has("selectCnt"));
    s.set("selectCnt", 5);
    s.set("gameScore2", 16666);
    EXPECT_TRUE(s.flushed().empty()) << "nothing counts as stored before the flush";
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(read(file()), "{\"gameScore2\":16666,\"selectCnt\":5}\n");
    EXPECT_FALSE(fs::exists(file() + ".tmp"));
    Store again(file());
    EXPECT_EQ(again.get("gameScore2"), 16666);
    EXPECT_TRUE(traced.empty());
}

TEST_F(StoreFile, UnreadableFilesGiveAnEmptyStoreAndAreKeptAside) {
    struct Case {
        std::string text;
        const char* why;
    } cases[] = {
        {"{\"selectCnt\": 5", "parse error at line 1, column 16"},
        {"[1, 2]", "not a JSON object"},
        {"{\"selectCnt\": \"five\"}", "not a number"},
        {"{\"selectCnt\": " + std::string(2000000, '[') + std::string(2000000, ']') + "}",
         "nests more than 200 levels deep"},
    };
    for (auto& c : cases) {
        SetUp();
        traced.clear();
        write(c.text);
        Store s(file(), tracer());
        EXPECT_FALSE(s.has("selectCnt")) << c.why;
        ASSERT_EQ(traced.size(), 1u) << c.why;
        EXPECT_NE(traced[0].find(c.why), std::string::npos) << traced[0];
        EXPECT_NE(traced[0].find(file() + ": "), std::string::npos) << traced[0];
        EXPECT_NE(traced[0].find("; the file is kept as " + file() + ".bad"), std::string::npos) << traced[0];
        EXPECT_EQ(read(file() + ".bad"), c.text);
        // a second bad file does not overwrite the first one kept
        write("garbage");
        Store t(file(), tracer());
        EXPECT_EQ(read(file() + ".bad"), c.text);
        EXPECT_EQ(read(file() + ".bad1"), "garbage");
        t.set("selectCnt", 5);
        EXPECT_TRUE(t.flush());
        EXPECT_EQ(Store(file()).get("selectCnt"), 5);
    }
}

// A folder where the store's file should be is no store: what it holds is the user's, and it is
// neither read nor moved.
TEST_F(StoreFile, AFolderIsNeitherReadNorMoved) {
    fs::create_directories(file());
    std::ofstream(fs::path(file()) / "notes.txt") << "mine";
    std::vector<std::string> warned;
    Store s(file(), tracer(), [&](const std::string& l) { warned.push_back(l); });
    EXPECT_TRUE(s.flushed().empty());
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_NE(traced[0].find(file() + ": a folder, not a file"), std::string::npos) << traced[0];
    EXPECT_EQ(warned, traced);
    EXPECT_EQ(read(fs::path(file()) / "notes.txt"), "mine");
    EXPECT_EQ(others(), std::vector<std::string>{});
}

// The files a user may name as the store: a folder, or a file in a folder that is not there, is
// refused with the reason; the rest can hold it.
TEST_F(StoreFile, UnusableStoreFilesAreNamed) {
    fs::create_directories(dir / "sub");
    struct Case {
        fs::path path;
        std::string refusal;  // empty: usable
    } cases[] = {
        {dir / "sub", (dir / "sub").string() + ": cannot be the store: it is a folder, not a file"},
        {dir / "none" / "s.json", (dir / "none" / "s.json").string() + ": cannot be the store: the folder " +
                                      (dir / "none").string() + " does not exist"},
        {dir / "s.json", ""},
        {dir / "sub" / "s.json", ""},
        {"s.json", ""},
    };
    for (auto& c : cases) EXPECT_EQ(plat::unusableStore(c.path.string()), c.refusal) << c.path;
}

// A save that cannot be made is said once, with the file and the reason, keeps the old file and
// the values in memory, and is tried again at the next save.
TEST_F(StoreFile, AFailedSaveIsSaidOnceAndTriedAgain) {
    write("{\"selectCnt\":5}");
    std::vector<std::string> warned;
    Store s(file(), tracer(), [&](const std::string& l) { warned.push_back(l); });
    s.set("selectCnt", 6);
    {
        // a full disk: the system refuses a file larger than a few bytes
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit was{};
        ::getrlimit(RLIMIT_FSIZE, &was);
        rlimit tiny = was;
        tiny.rlim_cur = 4;
        ::setrlimit(RLIMIT_FSIZE, &tiny);
        bool first = s.flush(), second = s.flush();
        ::setrlimit(RLIMIT_FSIZE, &was);
        EXPECT_FALSE(first);
        EXPECT_FALSE(second);
    }
    EXPECT_EQ(read(file()), "{\"selectCnt\":5}");
    EXPECT_EQ(s.flushed().at("selectCnt"), 5);
    EXPECT_EQ(s.get("selectCnt"), 6);
    ASSERT_EQ(traced.size(), 1u) << "said once, not at every save";
    EXPECT_EQ(warned, traced);
    EXPECT_NE(traced[0].find("cannot save " + file() + ": File too large"), std::string::npos) << traced[0];
    EXPECT_EQ(others(), std::vector<std::string>{}) << "no aside file left";
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(read(file()), "{\"selectCnt\":6}\n");

    // after a good save, a new failure is said again
    Store elsewhere((dir / "Keepsake.json" / "inner.json").string(), tracer());
    EXPECT_FALSE(elsewhere.flush());
    ASSERT_EQ(traced.size(), 2u);
    EXPECT_NE(traced[1].find("Not a directory"), std::string::npos) << traced[1];
}

// A link planted where an aside file was once made is never written through; a store that is
// itself a link is written through to what it names, and stays a link.
TEST_F(StoreFile, ASaveNeverWritesThroughAPlantedLink) {
    fs::path victim = dir / "victim.txt";
    std::ofstream(victim) << "keep me";
    fs::create_symlink(victim, file() + ".tmp");
    Store s(file());
    s.set("selectCnt", 7);
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(read(victim), "keep me");
    EXPECT_FALSE(fs::is_symlink(file()));
    EXPECT_EQ(read(file()), "{\"selectCnt\":7}\n");

    struct Case {
        const char* name;
        bool targetExists;
    } links[] = {{"to_a_file", true}, {"to_no_file_yet", false}};
    for (auto& c : links) {
        fs::path real = dir / c.name / "real.json", link = dir / (std::string(c.name) + ".json");
        fs::create_directories(real.parent_path());
        if (c.targetExists) std::ofstream(real) << "{\"selectCnt\":1}";
        fs::create_symlink(fs::path(c.name) / "real.json", link);  // relative, as a user would make it
        Store l(link.string());
        l.set("selectCnt", 3);
        ASSERT_TRUE(l.flush()) << c.name;
        EXPECT_TRUE(fs::is_symlink(link)) << c.name;
        EXPECT_EQ(read(real), "{\"selectCnt\":3}\n") << c.name;
        EXPECT_EQ(Store(link.string()).get("selectCnt"), 3) << c.name;
    }
}

// Two copies of the game saving at once: every read of the store finds one whole write, and
// the last whole write wins.
TEST_F(StoreFile, TwoWritersRacingNeverTearTheStore) {
    const int rounds = 300;
    // writers of very different lengths, so that a shared aside file would show as a torn one
    // both open the store before either saves: a store opened later would read the other's keys
    Store shortOne(file()), longOne(file());
    auto writer = [&](Store& s, const std::string& key, int keys) {
        for (int r = 1; r <= rounds; ++r) {
            for (int k = 0; k < keys; ++k) s.set(key + std::to_string(k), r);
            EXPECT_TRUE(s.flush());
        }
    };
    std::atomic<bool> done{false};
    std::vector<std::string> torn;
    std::thread reader([&] {
        while (!done) {
            std::string text = read(file());
            if (text.empty()) continue;  // not written yet
            auto j = nlohmann::json::parse(text, nullptr, false);
            if (j.is_discarded() || !(j.size() == 1 || j.size() == 40)) torn.push_back(text);
        }
    });
    std::thread a(writer, std::ref(shortOne), "short", 1), b(writer, std::ref(longOne), "long", 40);
    a.join();
    b.join();
    done = true;
    reader.join();
    EXPECT_TRUE(torn.empty()) << torn.size() << " torn reads, the first: " << torn.front();
    auto last = nlohmann::json::parse(read(file()));
    EXPECT_TRUE(last.size() == 1 || last.size() == 40) << last;
    for (auto& [k, v] : last.items()) EXPECT_EQ(v, rounds) << k;
    EXPECT_EQ(others(), std::vector<std::string>{}) << "no aside file left";
}

TEST(StoreMemory, AnEmptyPathKeepsTheStoreInMemory) {
    Store s("");
    s.set("a", 1);
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(s.flushed().at("a"), 1);
}
