/*
 * Reads and writes INI files of the test's own through the private profile calls and compares the
 * results byte for byte. Reading is lenient about case, blanks and damage, while writing changes
 * the one line concerned and keeps the rest as it was. A write that fails must leave the old file
 * whole and no temporary file beside it. The fixture gives each test an empty directory, in which
 * a bare file name such as test.ini is looked up.
 */
#include "platform/profile.h"
#include "tests/profile/test_home.h"

#include <csignal>
#include <cstring>
#include <sys/resource.h>

namespace {

std::string read(const char* section, const char* key, const char* def = "dflt", int size = 128,
                 const char* file = "test.ini") {
    char buffer[256];
    // Filling the buffer first makes sure that the zero found afterwards was written by the call.
    // The returned count leaves that zero out, which the check below relies on.
    std::memset(buffer, 'x', sizeof buffer);
    int n = plat::getPrivateProfileString(section, key, def, buffer, size, file);
    EXPECT_EQ(size_t(n), std::strlen(buffer));
    return buffer;
}

class PrivateProfile : public TestHome {};

TEST_F(PrivateProfile, MissingFileSectionOrKeyGivesTheDefault) {
    EXPECT_EQ(read("S", "k"), "dflt");
    put("test.ini", "[S]\nother=1\n[T]\nk=2\n");
    EXPECT_EQ(read("S", "k"), "dflt");
    EXPECT_EQ(read("U", "k"), "dflt");
    // A null default counts as an empty string.
    EXPECT_EQ(read("S", "k", nullptr), "");
}

TEST_F(PrivateProfile, ValuesAreFoundIgnoringCaseAndBlanks) {
    // The file is written as Test.INI and read as test.ini, so the file name ignores case too.
    // Blanks around the section, the key and the value are dropped, but the one inside "Com Port"
    // counts.
    put("Test.INI", "; comment\n[ Ostrapine ]\n  Com Port =  0,3,2 \r\n");
    EXPECT_EQ(read("ostrapine", "COM PORT"), "0,3,2");
}

TEST_F(PrivateProfile, ValuesAreCutToTheBufferSize) {
    put("test.ini", "[S]\nk=abcdefgh\n");
    // The size includes the terminating zero: 4 leaves room for "abc", and 1 only for the zero
    // itself. With size 0 nothing is written at all. A default is cut in the same way.
    EXPECT_EQ(read("S", "k", "", 4), "abc");
    EXPECT_EQ(read("S", "k", "", 1), "");
    char untouched = 'x';
    EXPECT_EQ(plat::getPrivateProfileString("S", "k", "", &untouched, 0, "test.ini"), 0);
    EXPECT_EQ(untouched, 'x');
    EXPECT_EQ(read("S", "missing", "defaultlong", 5), "defa");
}

TEST_F(PrivateProfile, DamagedFilesReadWhatCanBeRead) {
    // The length is given because the bytes begin with a zero, at which a string built from the
    // literal alone would already end.
    std::string junk("\x00\xff\xfe[\x01=\x02\n", 8);
    std::string longLine(10240, 'z');
    put("test.ini",
        junk + "[S]\nlong=" + longLine +
            "\nk=first\nk=second\nbin=a\x00"
            "b\n" +
            junk);
    EXPECT_EQ(read("S", "long", "", 128), longLine.substr(0, 127));
    // When a key appears twice, the first one wins.
    EXPECT_EQ(read("S", "k"), "first");
    EXPECT_EQ(read("S", "bin"), "a");
}

TEST_F(PrivateProfile, NumbersTakeTheLeadingDigits) {
    // Reading stops at the first character that is no digit, after an optional blank and sign, so
    // "12abc" gives 12 and " +7" gives 7. A value with no digits at all gives the default 42, as a
    // missing key does, and one too large stops at INT32_MAX.
    put("test.ini", "[S]\na=12abc\nb=-5\nc=abc\nd=\ne= +7\nf=99999999999999\n");
    struct Case {
        const char* key;
        int expected;
    } cases[] = {{"a", 12}, {"b", -5}, {"c", 42}, {"d", 42}, {"e", 7}, {"f", INT32_MAX}, {"missing", 42}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(plat::getPrivateProfileInt("S", c.key, 42, "test.ini"), c.expected);
    }
}

TEST_F(PrivateProfile, WritingKeepsEveryOtherLineInItsPlace) {
    // The comment contains "y=2" and Y=3 repeats the key in another case. Neither may be changed
    // when y is written.
    put("test.ini", "; top\n[A]\nx=1\n\n; about B: y=2 is its first key\n[B]\ny=2\nY=3\n\n[C]\nz=4\n");
    ASSERT_TRUE(plat::writePrivateProfileString("B", "y", "new", "test.ini"));
    // The section is found although its case differs, and the new key goes right after x=1, before
    // the blank line that sets off the next section.
    ASSERT_TRUE(plat::writePrivateProfileString("a", "w", "added", "test.ini"));
    // A section that does not exist is added at the end of the file, with a blank line before it.
    ASSERT_TRUE(plat::writePrivateProfileString("D", "q", "5", "test.ini"));
    EXPECT_EQ(get("test.ini"),
              "; top\n[A]\nx=1\nw=added\n\n; about B: y=2 is its first key\n[B]\ny=new\nY=3\n\n[C]\nz=4\n\n[D]\nq=5\n")
        << "a new key follows the section's last key, not a comment";
}

TEST_F(PrivateProfile, WritingCreatesAMissingFile) {
    ASSERT_TRUE(plat::writePrivateProfileString("S", "k", "v", "new.ini"));
    EXPECT_EQ(get("new.ini"), "[S]\nk=v\n");
}

TEST_F(PrivateProfile, ANullValueRemovesTheKey) {
    put("test.ini", "[S]\na=1\nb=2\n");
    ASSERT_TRUE(plat::writePrivateProfileString("S", "a", nullptr, "test.ini"));
    EXPECT_EQ(get("test.ini"), "[S]\nb=2\n");
}

TEST_F(PrivateProfile, AValueCannotAddLinesOfItsOwn) {
    // The value ends at its first line break. Written whole, it would add a section and a key to
    // the file.
    ASSERT_TRUE(plat::writePrivateProfileString("S", "k", "one\n[Evil]\nx=1", "test.ini"));
    EXPECT_EQ(get("test.ini"), "[S]\nk=one\n");
}

TEST_F(PrivateProfile, DamagedFileIsNotMadeWorseByAWrite) {
    std::string junk("\x00\xff\xfe\x01\x02 no equals here\n", 21);
    std::string longLine = "long=" + std::string(10240, 'z') + "\n";
    // The file mixes line endings, has junk before and after the section and ends without a
    // newline. All of that must survive, and only the first k gets the new value.
    std::string before = junk + "[S]\r\n" + longLine + "k=1\r\nk=2\r\n" + junk + "tail without newline";
    put("test.ini", before);
    ASSERT_TRUE(plat::writePrivateProfileString("S", "k", "9", "test.ini"));
    std::string expected = junk + "[S]\r\n" + longLine + "k=9\r\nk=2\r\n" + junk + "tail without newline";
    EXPECT_TRUE(get("test.ini") == expected);
}

TEST_F(PrivateProfile, CrLfFilesGetCrLfLines) {
    put("test.ini", "[S]\r\na=1\r\n");
    ASSERT_TRUE(plat::writePrivateProfileString("S", "b", "2", "test.ini"));
    // The added line takes the line ending the file already uses.
    EXPECT_EQ(get("test.ini"), "[S]\r\na=1\r\nb=2\r\n");
}

TEST_F(PrivateProfile, AFailedWriteLeavesNoFileBehind) {
    std::string missingDirectory = (home_ / "no" / "such" / "x.ini").string();
    // The directories on the way are not created, so the write reports failure.
    EXPECT_FALSE(plat::writePrivateProfileString("S", "k", "v", missingDirectory.c_str()));
    EXPECT_FALSE(std::filesystem::exists(missingDirectory));
}

TEST_F(PrivateProfile, AFullDiskLeavesTheOldFileWhole) {
    std::string before = "[S]\nk=1\n" + std::string(8192, ';') + "\n";
    put("test.ini", before);
    rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. When the signal is
    // ignored, the write fails with an error instead, and that is the case to be tested.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096; // files may not grow past 4 KB: writes fail as on a full disk
    setrlimit(RLIMIT_FSIZE, &small);
    bool written = plat::writePrivateProfileString("S", "k", "2", "test.ini");
    // The limit holds for the whole process, so it is lifted again before the checks. Only the
    // soft limit was lowered, which is why it may be raised back.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_TRUE(get("test.ini") == before);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(home_)) files += entry.is_regular_file();
    // The one file is test.ini itself. A half-written temporary file would make it two.
    EXPECT_EQ(files, 1);
}

TEST_F(PrivateProfile, AWriteLeavesNoTemporaryFiles) {
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(plat::writePrivateProfileString("S", "k", "v", "test.ini"));
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(home_)) files += entry.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST_F(PrivateProfile, AnUnreadableFileIsNotReplaced) {
    put("test.ini", "[S]\nk=1\n");
    std::filesystem::permissions(path("test.ini"), std::filesystem::perms::none);
    // The superuser can read a file whatever its permissions say, so the case cannot be set up
    // there and the test is skipped.
    if (FILE* f = std::fopen(path("test.ini").c_str(), "r")) {
        std::fclose(f);
        GTEST_SKIP() << "running with rights that read any file";
    }
    EXPECT_FALSE(plat::writePrivateProfileString("S", "k", "2", "test.ini"));
    std::filesystem::permissions(path("test.ini"), std::filesystem::perms::owner_all);
    EXPECT_EQ(get("test.ini"), "[S]\nk=1\n");
}

TEST_F(PrivateProfile, ANullKeyListsTheKeys) {
    put("test.ini", "[S]\nalpha=1\n;old=0\nbeta=2\nALPHA=3\n[T]\ngamma=4\n");
    char buffer[64];
    int n = plat::getPrivateProfileString("S", nullptr, "", buffer, sizeof buffer, "test.ini");
    // The count is 11 and covers the zeros after both names but not the last one, so the string
    // takes one byte more. The line starting with a semicolon is a comment, and ALPHA repeats
    // alpha.
    EXPECT_EQ(std::string(buffer, size_t(n) + 1), std::string("alpha\0beta\0\0", 12));
    // Only whole names are listed: "alpha" with its zero takes 6 of the 9 bytes, and "beta" with
    // its zero and the final one would need 6 more.
    n = plat::getPrivateProfileString("S", nullptr, "", buffer, 9, "test.ini");
    EXPECT_EQ(std::string(buffer, size_t(n) + 1), std::string("alpha\0\0", 7));
}

TEST_F(PrivateProfile, ProgramDirectoryFollowsTheEnvironment) {
    std::string nested = (home_ / "a" / "b/").string();
    setenv("OSTRA_HOME", nested.c_str(), 1);
    // The slash at the end is dropped and both missing directories are created by the call.
    EXPECT_EQ(std::string(plat::programDirectory()), (home_ / "a" / "b").string());
    EXPECT_TRUE(std::filesystem::is_directory(home_ / "a" / "b"));
    // Without OSTRA_HOME the directory is a subdirectory of the XDG configuration directory.
    // TearDown puts the variable back.
    unsetenv("OSTRA_HOME");
    std::string config = (home_ / "xdg").string();
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    EXPECT_EQ(std::string(plat::programDirectory()), config + "/ostrapine");
    EXPECT_TRUE(std::filesystem::is_directory(config + "/ostrapine"));
    unsetenv("XDG_CONFIG_HOME");
}

} // namespace
