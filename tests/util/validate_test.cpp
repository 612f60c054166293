/*
 * Checks the validators for text, numbers, file names and directories, mostly through tables of
 * input and expected answer, where 1 means accepted and 0 refused. Two of the validators do more
 * than answer: ISVALIDFILENAME may add an extension to the caller's buffer, and ISVALIDPATH may
 * trim the path, create the directory and make it current. Their tests therefore pass writable
 * arrays and also check what is left behind, and the path tests run in a fixture that restores the
 * working directory.
 */
#include "kit/util/util_api.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

struct TextCase {
    const char* text;
    int16_t valid;
};

// In init strings "&", "%" and "\" shield the character after them: "Q1" is refused but "\Q3"
// passes. In "&&E" the second "&" is the shielded one, so the E stands bare and is refused. A lone
// "&" with nothing after it passes. The phone case "\xe9" is a byte above 127, which is negative
// where char is signed.
TEST(Validate, TextChecks) {
    struct Check {
        const char* name;
        int16_t (*check)(const char*);
        std::vector<TextCase> cases;
    };
    const Check checks[] = {
        {"function key", ISVALIDFUNCTIONKEY, {{"", 1}, {"ATDT^M", 1}, {"a~b", 0}, {"~", 0}}},
        {"title", ISVALIDTITLE, {{"Home, sweet home", 1}, {"", 1}, {"a~b", 0}, {"*free", 0}}},
        {"phone", ISVALIDPHONE, {{"555-1234", 1}, {"127.0.0.1:23", 1}, {"555-CALL", 0}, {"555~1", 0}, {"\xe9", 1}}},
        {"init string",
         ISVALIDINITSTRING,
         {{"S7=60", 1},
          {"&D2", 1},
          {"S0=0", 1},
          {"&C1", 1},
          {"%E2", 1},
          {"\\Q3", 1},
          {"ATZ", 0},
          {"E0", 0},
          {"Q1", 0},
          {"ATDT", 0},
          {"X4V1", 0},
          {"&", 1},
          {"&&E", 0},
          {"", 1}}},
    };
    for (const Check& check : checks)
        for (const TextCase& c : check.cases) {
            SCOPED_TRACE(std::string(check.name) + ": " + c.text);
            EXPECT_EQ(check.check(c.text), c.valid);
        }
}

// Both limits are inclusive: 15 and 120 pass, 14 and 121 do not. A zero translated flag refuses
// even 60, which lies within the range.
TEST(Validate, Numbers) {
    struct Case {
        int16_t value, translated, lowest, highest, valid;
    } cases[] = {{15, 1, 15, 120, 1}, {120, 1, 15, 120, 1}, {14, 1, 15, 120, 0}, {121, 1, 15, 120, 0},
                 {60, 0, 15, 120, 0}, {-1, 1, -1, 0, 1},    {1000, 1, 0, 999, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ISVALIDNUMBER(c.value, c.translated, c.lowest, c.highest), c.valid);
    }
}

// A name without an extension gets the wanted one, and only if its base has at most eight
// characters; a refused name stays unchanged. The comparison respects case, so "USERS.HST" fails,
// and it looks no further than the wanted length, so "users.hstx" passes for "hst".
TEST(Validate, FileNames) {
    struct Case {
        const char* name;
        const char* extension;
        int16_t valid;
        const char* after;
    } cases[] = {
        {"users", "hst", 1, "users.hst"},
        {"users.hst", "hst", 1, "users.hst"},
        {"users.hstx", "hst", 1, "users.hstx"},
        {"USERS.HST", "hst", 0, "USERS.HST"},
        {"my users.hst", "hst", 0, "my users.hst"},
        {"abcdefgh.hst", "hst", 1, "abcdefgh.hst"},
        {"abcdefghi.hst", "hst", 0, "abcdefghi.hst"},
        {"abcdefgh", "dr1", 1, "abcdefgh.dr1"},
        {"abcdefghi", "dr1", 0, "abcdefghi"},
        {"", "hst", 0, ""},
        {"a/b.hst", "hst", 0, "a/b.hst"},
        {"a*.hst", "hst", 0, "a*.hst"},
        {"ostra.dr2", "dr1", 0, "ostra.dr2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves room for the extension added in place.
        char name[32];
        std::strcpy(name, c.name);
        EXPECT_EQ(ISVALIDFILENAME(name, c.extension), c.valid);
        EXPECT_STREQ(name, c.after);
    }
}

// Gives each test its own directory tree, named by process id so that parallel runs do not
// collide.
class ValidPath : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = std::filesystem::current_path();
        base_ = std::filesystem::temp_directory_path() / ("ostra-path-" + std::to_string(getpid()));
        std::filesystem::remove_all(base_);
        std::filesystem::create_directories(base_ / "there");
    }
    void TearDown() override {
        // Leave the tree before deleting it, since a test may have made one of its directories
        // current.
        std::filesystem::current_path(saved_);
        std::filesystem::remove_all(base_);
    }
    std::filesystem::path saved_, base_;
};

TEST_F(ValidPath, RelativePathsAreRefused) {
    char path[] = "upload";
    EXPECT_EQ(ISVALIDPATH(path), 0);
    char empty[] = "";
    EXPECT_EQ(ISVALIDPATH(empty), 0);
}

// The trailing slash is cut from the caller's buffer as well.
TEST_F(ValidPath, AnExistingDirectoryBecomesCurrent) {
    std::string text = (base_ / "there").string() + "/";
    char path[256];
    std::strcpy(path, text.c_str());
    EXPECT_EQ(ISVALIDPATH(path), 1);
    EXPECT_EQ(std::string(path), (base_ / "there").string());
    EXPECT_EQ(std::filesystem::current_path(), base_ / "there");
}

// Only the last component may be missing: "new" is created, while "a/b" is refused because "a"
// does not exist.
TEST_F(ValidPath, AMissingDirectoryIsCreatedOneLevelDeep) {
    std::string text = (base_ / "new").string() + "/";
    char path[256];
    std::strcpy(path, text.c_str());
    EXPECT_EQ(ISVALIDPATH(path), 1);
    EXPECT_EQ(std::string(path), (base_ / "new").string());
    EXPECT_TRUE(std::filesystem::is_directory(base_ / "new"));
    std::strcpy(path, (base_ / "a" / "b").c_str());
    EXPECT_EQ(ISVALIDPATH(path), 0);
}

// Here the trailing slash is the whole path and has to stay.
TEST_F(ValidPath, TheRootIsValid) {
    char path[] = "/";
    EXPECT_EQ(ISVALIDPATH(path), 1);
    EXPECT_STREQ(path, "/");
}

} // namespace
