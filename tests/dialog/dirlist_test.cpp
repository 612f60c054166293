// Directory lists: paths with patterns, matching, and the entries of a directory.
#include "platform/dialogs/directory_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(DirList, PatternsMatchCaseInsensitively) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // The pattern has to cover the whole name, so "*.log" does not match "a.log.txt". Two patterns
    // follow the old file-name rules: "*.*" also matches a name without a dot, and so does "*.". A
    // question mark stands for exactly one character.
    const Case cases[] = {
        {"a.log", "*.LOG", true},
        {"A.LOG", "*.log", true},
        {"a.log.txt", "*.log", false},
        {"readme", "*.*", true},
        {"readme", "*.", true},
        {"x.dr1", "*.DR1", true},
        {"ostra.ini", "OSTRA.INI", true},
        {"b.osp", "?.osp", true},
        {"bb.osp", "?.osp", false},
        {"abc", "a*c", true},
        {"abd", "a*c", false},
        {"", "*", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " ~ " + c.pattern);
        EXPECT_EQ(plat::matchesPattern(c.name, c.pattern), c.matches);
    }
}

class DirListInTree : public ::testing::Test {
protected:
    void SetUp() override {
        // The current directory belongs to the whole process, so it is saved here and put back in
        // TearDown.
        m_old = fs::current_path();
        m_root = fs::temp_directory_path() / ("ostra-dirlist-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left, which would otherwise
        // show up in the listings.
        fs::remove_all(m_root);
        fs::create_directories(m_root / "Sub");
        fs::create_directories(m_root / "alpha");
        fs::create_directories(m_root / ".hidden");
        for (const char* f : {"b.LOG", "a.log", "c.txt", ".secret.log"}) {
            std::ofstream(m_root / f) << "x";
        }
        fs::current_path(m_root);
    }
    void TearDown() override {
        // Leaves the tree before removing it, so that the process is not left in a deleted
        // directory.
        fs::current_path(m_old);
        fs::remove_all(m_root);
    }
    fs::path m_old, m_root;
};

TEST_F(DirListInTree, SplitsSpecIntoDirectoryAndPattern) {
    struct Case {
        const char* pathPattern;
        const char* directory;
        const char* pattern;
    };
    const Case cases[] = {
        {"", "", "*.*"},          {"*.log", "", "*.log"},          {"Sub", "Sub", "*.*"},
        {"..", "..", "*.*"},      {"Sub/", "Sub/", "*.*"},         {"Sub/*.txt", "Sub", "*.txt"},
        {"/*.ini", "/", "*.ini"}, {"nosuch/*.x", "nosuch", "*.x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pathPattern);
        plat::PathPattern s = plat::splitPathPattern(c.pathPattern);
        EXPECT_EQ(s.directory, c.directory);
        EXPECT_EQ(s.pattern, c.pattern);
    }
}

TEST_F(DirListInTree, EntriesAreFilesThenDirectories) {
    EXPECT_EQ(plat::directoryEntries("*.log", true, false), (std::vector<std::string>{"a.log", "b.LOG"}));
    // The pattern limits the files but not the directories, so "*.log" still lists both. Names
    // that start with a dot are left out, except for the parent entry, and the order ignores case.
    EXPECT_EQ(plat::directoryEntries("*.log", false, true), (std::vector<std::string>{"[..]", "[alpha]", "[Sub]"}));
    EXPECT_EQ(plat::directoryEntries("*.*", true, true),
              (std::vector<std::string>{"a.log", "b.LOG", "c.txt", "[..]", "[alpha]", "[Sub]"}));
    fs::current_path("/");
    auto atRoot = plat::directoryEntries("*.*", false, true);
    EXPECT_TRUE(std::find(atRoot.begin(), atRoot.end(), "[..]") == atRoot.end()) << "no parent at the root";
}

// The brackets are what mark an entry as a directory. A plain file name, or brackets with nothing
// between them, gives an empty string.
TEST(DirList, DirectoryOfEntry) {
    EXPECT_EQ(plat::directoryOfEntry("[Sub]"), "Sub");
    EXPECT_EQ(plat::directoryOfEntry("[..]"), "..");
    EXPECT_EQ(plat::directoryOfEntry("a.log"), "");
    EXPECT_EQ(plat::directoryOfEntry("[]"), "");
}

} // namespace
