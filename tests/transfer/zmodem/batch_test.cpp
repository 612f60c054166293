// Several files in one session both ways, both start orders, and rz's own injected errors.

#include "zmodem_run.h"

#include "comm/engine/engine.h"

#include <vector>

namespace {

// The names are out of alphabetical order and one holds a space. The last must stay at index 3,
// where contentsOf gives no bytes.
const std::vector<std::string> kNames = {"c.bin", "b file.bin", "a.bin", "empty.bin"};

// Sizes are 20000, 27000, 34000 and 0, each with its own seed, so files swapped or joined would
// show. The tests call this again for the expected bytes, so one index must give the same contents
// each time.
std::string contentsOf(size_t i) { return i == 3 ? std::string() : RandomBytes(20000 + 7000 * i, uint32_t(30 + i)); }

TEST_F(ZmodemTest, SzSendsSeveralFilesToUs) {
    std::string command = "sz -q";
    for (size_t i = 0; i < kNames.size(); ++i) {
        WriteWholeFile(m_theirs + "/" + kNames[i], contentsOf(i));
        // Quoted for sh, or "b file.bin" would reach sz as two names.
        command += " '" + kNames[i] + "'";
    }
    startPeer(command, m_theirs);
    EXPECT_EQ(zreceive(), kStepCompleted);
    // kStepCompleted only says that the state table ran to its end, which a failed transfer does
    // too; transferOk tells the outcome.
    EXPECT_EQ(s->transferOk, 1);
    EXPECT_EQ(peerStatus(), 0);
    for (size_t i = 0; i < kNames.size(); ++i)
        EXPECT_TRUE(ReadWholeFile(m_ours + "/" + kNames[i]) == contentsOf(i)) << kNames[i];
}

TEST_F(ZmodemTest, WeSendSeveralFilesToRz) {
    std::vector<std::string> paths;
    for (size_t i = 0; i < kNames.size(); ++i) {
        paths.push_back(m_ours + "/" + kNames[i]);
        WriteWholeFile(paths.back(), contentsOf(i));
    }
    // The batch becomes c.bin, missing.bin, b file.bin and so on, so files after the gap must
    // still arrive and the run still counts as successful.
    paths.insert(paths.begin() + 1, m_ours + "/missing.bin"); // passed over
    startPeer("rz -q", m_theirs);
    EXPECT_EQ(zsend(paths), kStepCompleted);
    EXPECT_EQ(s->transferOk, 1);
    // Waits for rz to end before its files are read.
    EXPECT_EQ(peerStatus(), 0);
    for (size_t i = 0; i < kNames.size(); ++i)
        EXPECT_TRUE(ReadWholeFile(m_theirs + "/" + kNames[i]) == contentsOf(i)) << kNames[i];
}

// Our side starts first and waits; the peer comes a second later.
TEST_F(ZmodemTest, WeReceiveBeforeSzStarts) {
    const std::string contents = RandomBytes(40000, 3);
    WriteWholeFile(m_theirs + "/x.bin", contents);
    startPeer("sh -c 'sleep 1; exec sz -q x.bin'", m_theirs);
    EXPECT_EQ(zreceive(), kStepCompleted);
    EXPECT_EQ(s->transferOk, 1);
    EXPECT_TRUE(ReadWholeFile(m_ours + "/x.bin") == contents);
}

TEST_F(ZmodemTest, WeSendBeforeRzStarts) {
    const std::string contents = RandomBytes(40000, 4);
    WriteWholeFile(m_ours + "/x.bin", contents);
    startPeer("sh -c 'sleep 1; exec rz -q'", m_theirs);
    EXPECT_EQ(zsend({m_ours + "/x.bin"}), kStepCompleted);
    EXPECT_EQ(s->transferOk, 1);
    EXPECT_EQ(peerStatus(), 0);
    EXPECT_TRUE(ReadWholeFile(m_theirs + "/x.bin") == contents);
}

// rz damages what it receives every 50000 bytes: each time we go on from its ZRPOS.
TEST_F(ZmodemTest, WeRecoverFromRzInjectedErrors) {
    // 1048576 bytes with damage every 50000 makes about 20 recoveries in one file.
    const std::string contents = RandomBytes(1 << 20, 9);
    WriteWholeFile(m_ours + "/x.bin", contents);
    startPeer("rz -q --errors 50000", m_theirs);
    EXPECT_EQ(zsend({m_ours + "/x.bin"}), kStepCompleted);
    EXPECT_EQ(s->transferOk, 1);
    EXPECT_EQ(peerStatus(), 0);
    EXPECT_TRUE(ReadWholeFile(m_theirs + "/x.bin") == contents);
}

} // namespace
