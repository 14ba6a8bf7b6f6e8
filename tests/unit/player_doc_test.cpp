// docs/player.md is the player's manual: it names every form the parser reads and every option
// the run takes, and its example is the text of a script the tests play.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/player/run.h"
#include "app/player/script.h"

namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::string& manual() {
    static const std::string text = readText(std::string(ESCAPE_TEST_DIR) + "/../docs/player.md");
    return text;
}

// The manual writes a command or option as code, so a word that is only in its prose is not enough.
bool names(const std::string& form) { return manual().find("`" + form + "`") != std::string::npos; }

}  // namespace

TEST(PlayerManual, NamesEveryFormOfEveryCommand) {
    ASSERT_FALSE(manual().empty()) << "docs/player.md cannot be read";
    for (const player::Form& f : player::commandForms())
        EXPECT_TRUE(names(std::string(f.usage))) << "docs/player.md does not name `" << f.usage << "`";
}

TEST(PlayerManual, NamesEveryOption) {
    ASSERT_FALSE(manual().empty()) << "docs/player.md cannot be read";
    for (const player::Option& o : player::options()) {
        std::string form(o.name);
        if (!o.value.empty()) form += " " + std::string(o.value);
        EXPECT_TRUE(names(form)) << "docs/player.md does not name `" << form << "`";
    }
}

// The block of code that follows `after` in the manual, from its first line to its last; empty when none.
std::string blockAfter(const std::string& after, size_t* at = nullptr) {
    const std::string& doc = manual();
    size_t from0 = at ? *at : 0;
    size_t open = doc.find("\n```", doc.find(after, from0));
    if (doc.find(after, from0) == std::string::npos || open == std::string::npos) return "";
    size_t from = doc.find('\n', open + 1);
    size_t close = doc.find("\n```", from);
    if (close == std::string::npos) return "";
    if (at) *at = close + 4;
    return doc.substr(from + 1, close + 1 - (from + 1));
}

// The example is the block that follows the script's file name; the script itself runs as a test.
TEST(PlayerManual, ItsExampleIsTheTestedScript) {
    const std::string file = "tests/scripts/title_to_level.play";
    const std::string& doc = manual();
    size_t at = doc.find("`" + file + "`");
    ASSERT_NE(at, std::string::npos) << "docs/player.md does not name " << file;
    size_t open = doc.find("\n```", at);
    ASSERT_NE(open, std::string::npos) << "no block follows " << file;
    size_t from = doc.find('\n', open + 1);
    size_t close = doc.find("\n```", from);
    ASSERT_NE(close, std::string::npos) << "the example's block is not closed";
    std::string example = doc.substr(from + 1, close + 1 - (from + 1));
    std::string script = readText(std::string(ESCAPE_TEST_DIR) + "/scripts/title_to_level.play");
    ASSERT_FALSE(script.empty()) << file << " cannot be read";
    EXPECT_EQ(example, script);
}

namespace {

// The tree example: the end of the script as the manual shows it, and what the player writes for it.
TEST(PlayerManual, ItsTreeExampleIsWhatThePlayerWrites) {
    const std::string file = "tests/scripts/level2_tree.play";
    size_t at = 0;
    std::string lines = blockAfter("`" + file + "`", &at);
    std::string shown = blockAfter("writes", &at);
    ASSERT_FALSE(lines.empty()) << "docs/player.md shows no lines of " << file;
    ASSERT_FALSE(shown.empty()) << "docs/player.md shows no output of " << file;
    std::string script = readText(std::string(ESCAPE_TEST_DIR) + "/scripts/level2_tree.play");
    ASSERT_GE(script.size(), lines.size());
    EXPECT_EQ(script.substr(script.size() - lines.size()), lines) << "the manual's lines are not how " << file << " ends";

    // played from the top of the source, as the manual's paths are written
    auto store = std::filesystem::temp_directory_path() / ("tree_doc_" + std::to_string(::getpid()) + ".json");
    auto here = std::filesystem::current_path();
    std::filesystem::current_path(std::string(ESCAPE_TEST_DIR) + "/..");
    std::ostringstream out, err;
    int status = player::runWith({file, "--store", store.string(), "--random", "seed:1"}, out, err);
    std::filesystem::current_path(here);
    std::filesystem::remove(store);
    ASSERT_EQ(status, 0) << err.str();
    EXPECT_EQ(out.str(), shown) << "the manual's output of " << file << " is not what the player writes";
}

}  // namespace
