/*
 * Checks the global memory calls and the file calls, the latter against real files in a temporary
 * directory. Memory blocks are reached by locking a handle and can be resized only while unlocked,
 * so the tests pair each lock with an unlock around the resizing. The file tests share a fixture
 * that makes a fresh directory for each test and removes it afterwards. A file is written, closed
 * and reopened by path, so what is read back has gone through the file system.
 */
#include "platform/files.h"
#include "platform/memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

using namespace plat;

namespace {

TEST(Memory, BlocksHaveExactSizesAndStartZeroed) {
    // Other code in the process may hold blocks as well, so the test compares with this count and
    // not with zero.
    unsigned before = globalBlockCount();
    HGlobal h = globalAlloc(gmem::moveable | gmem::zeroInit, 3551);
    ASSERT_NE(h, HGlobal::None);
    EXPECT_EQ(globalSize(h), 3551u);
    auto* p = static_cast<uint8_t*>(globalLock(h));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 3551; ++i) ASSERT_EQ(p[i], 0);
    // Locks are counted. After this second one, the first unlock answers true because one lock
    // remains, and the next answers false because none does.
    EXPECT_EQ(globalLock(h), p) << "the address stays while locked";
    EXPECT_TRUE(globalUnlock(h)) << "still locked once";
    EXPECT_FALSE(globalUnlock(h));
    EXPECT_EQ(globalFree(h), HGlobal::None);
    EXPECT_EQ(globalBlockCount(), before);
    EXPECT_EQ(globalSize(h), 0u);
    EXPECT_EQ(globalFree(h), h) << "a freed handle is no block";
}

TEST(Memory, ReAllocKeepsContentsAndRefusesLockedBlocks) {
    HGlobal h = globalAlloc(gmem::moveable, 4);
    // This lock is left in place on purpose: it is what makes the following globalReAlloc refuse,
    // since a locked block may not move.
    std::memcpy(globalLock(h), "abcd", 4);
    EXPECT_EQ(globalReAlloc(h, 4096, gmem::zeroInit), HGlobal::None) << "locked";
    globalUnlock(h);
    // The same handle comes back although the block grew from 4 to 4100 bytes. The old four bytes
    // survive and the added ones, up to index 4099, are zero.
    ASSERT_EQ(globalReAlloc(h, 4100, gmem::zeroInit), h);
    EXPECT_EQ(globalSize(h), 4100u);
    auto* p = static_cast<char*>(globalLock(h));
    EXPECT_EQ(std::string(p, 4), "abcd");
    EXPECT_EQ(p[4099], 0);
    globalUnlock(h);
    ASSERT_EQ(globalReAlloc(h, 2, 0), h);
    EXPECT_EQ(globalSize(h), 2u);
    globalFree(h);
    EXPECT_EQ(globalAlloc(0, 0), HGlobal::None);
}

class Files : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/ostra-files-XXXXXX";
        dir = mkdtemp(pattern);
        path = dir + "/data.bin";
    }
    void TearDown() override {
        // The file goes first because rmdir removes only an empty directory. If a test left no
        // file, unlink merely fails.
        unlink(path.c_str());
        rmdir(dir.c_str());
    }
    std::string dir, path;
};

TEST_F(Files, WriteSeekReadAndCut) {
    HFile f = lcreat(path.c_str());
    ASSERT_NE(f, kBadFile);
    EXPECT_EQ(lwrite(f, "0123456789", 10), 10);
    EXPECT_EQ(llseek(f, 0, SeekFrom::End), 10);
    // The seek decides where the file is cut: the empty write that follows shortens it from 10
    // bytes to the 4 before this position.
    EXPECT_EQ(llseek(f, 4, SeekFrom::Start), 4);
    EXPECT_EQ(lwrite(f, "", 0), 0) << "a write of nothing cuts the file here";
    EXPECT_EQ(llseek(f, 0, SeekFrom::End), 4);
    EXPECT_EQ(lclose(f), 0);
    f = lopen(path.c_str(), FileAccess::Read);
    // The array starts zeroed and only four bytes are read into it, so the text ends in a
    // terminator that never came from the file.
    char buffer[16] = {};
    EXPECT_EQ(lread(f, buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "0123");
    // At the end of the file a read gives 0, which is distinct from the -1 of a refused operation
    // such as the write below.
    EXPECT_EQ(lread(f, buffer, sizeof buffer), 0);
    EXPECT_EQ(lwrite(f, "x", 1), -1) << "opened for reading";
    lclose(f);
}

TEST_F(Files, OpenFileTestsQualifiesAndDeletes) {
    OpenFileInfo info;
    EXPECT_EQ(openFile(path.c_str(), info, of::exist), kBadFile);
    EXPECT_NE(info.errorCode, 0);
    HFile f = openFile(path.c_str(), info, of::create);
    ASSERT_NE(f, kBadFile);
    lclose(f);
    // A relative name can only be resolved once the working directory is the test's own; pathName
    // must then equal the absolute path.
    ASSERT_EQ(chdir(dir.c_str()), 0);
    EXPECT_GT(openFile("data.bin", info, of::exist), 0);
    EXPECT_EQ(std::string(info.pathName), path) << "the full path of a relative name";
    EXPECT_GT(openFile("data.bin", info, of::deleteFile), 0);
    EXPECT_EQ(openFile("data.bin", info, of::exist), kBadFile);
    EXPECT_EQ(lopen("/nonexistent/dir/file", FileAccess::Read), kBadFile);
}

} // namespace
