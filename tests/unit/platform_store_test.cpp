// The progress store file: written aside then replaced; a bad file is kept, never overwritten.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
        const char* text;
        const char* why;
    } cases[] = {
        {"{\"selectCnt\": 5", "parse"},
        {"[1, 2]", "not a JSON object"},
        {"{\"selectCnt\": \"five\"}", "not a number"},
    };
    for (auto& c : cases) {
        SetUp();
        traced.clear();
        write(c.text);
        Store s(file(), tracer());
        EXPECT_FALSE(s.has("selectCnt")) << c.text;
        ASSERT_EQ(traced.size(), 1u) << c.text;
        EXPECT_NE(traced[0].find(c.why), std::string::npos) << traced[0];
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

TEST_F(StoreFile, FailedFlushReportsFailureAndKeepsTheOldFile) {
    write("{\"selectCnt\":5}");
    Store s(file(), tracer());
    s.set("selectCnt", 6);
    fs::create_directories(file() + ".tmp");  // the aside file cannot be made
    EXPECT_FALSE(s.flush());
    EXPECT_EQ(read(file()), "{\"selectCnt\":5}");
    EXPECT_EQ(s.flushed().at("selectCnt"), 5);
    ASSERT_FALSE(traced.empty());
}

TEST(StoreMemory, AnEmptyPathKeepsTheStoreInMemory) {
    Store s("");
    s.set("a", 1);
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(s.flushed().at("a"), 1);
}
