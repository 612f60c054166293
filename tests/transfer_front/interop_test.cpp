// Our program against lrzsz, both directions, through `ostra -sJOB.osp`: the script's SEND
// or RECEIVE runs the transfer front end, every file arrives byte for byte (XModem: followed
// only by its padding), and both sides say so.

#include "program_transfer.h"

#include <filesystem>
#include <fstream>
#include <ostream>

namespace {

constexpr size_t kEveryByte = size_t(-1);

struct File {
    const char* name;
    size_t size; // of random contents; kEveryByte for 0x00..0xFF four times
};

std::string contentsOf(const File& f, uint32_t seed) {
    return f.size == kEveryByte ? EveryByteValue() : RandomBytes(f.size, seed);
}

// Every size of the matrix in one batch, with blanks, capitals and every byte value.
const std::vector<File> kBatch = {
    {"empty", 0},
    {"one", 1},
    {"b127", 127},
    {"b128", 128},
    {"b129", 129},
    {"b1023", 1023},
    {"b1024", 1024},
    {"b1025", 1025},
    {"One MB.bin", 1 << 20},
    {"every byte", kEveryByte},
    {"Mixed Case File.BIN", 5000},
};
const std::vector<File> kTen = {{"ten million", 10000000}};

enum class Way { OursSends, OursReceives };

struct Case {
    const char* label;
    const char* protocol;
    Way way;
    const char* peer; // the lrzsz command; FILES stands for the files' names
    const std::vector<File>* files;
    bool padded; // XModem: the receiver keeps whole blocks
};

const std::vector<File> kOne = {{"x1", 1}};
const std::vector<File> kX127 = {{"x127", 127}};
const std::vector<File> kX128 = {{"x128", 128}};
const std::vector<File> kX129 = {{"x 129", 129}};
const std::vector<File> kX1023 = {{"x1023", 1023}};
const std::vector<File> kX1024 = {{"X1024", 1024}};
const std::vector<File> kX1025 = {{"x1025", 1025}};
const std::vector<File> kXMb = {{"x mb", 1 << 20}};
const std::vector<File> kXAll = {{"Every Byte", kEveryByte}};

const Case kCases[] = {
    // XModem checksum, CRC and 1K: one file a run.
    {"sx_to_xmodem_1", "XModem", Way::OursReceives, "sx -q FILES", &kOne, true},
    {"sx_to_xmodem_129", "XModem", Way::OursReceives, "sx -q FILES", &kX129, true},
    {"sx_to_crc_127", "XModem CRC", Way::OursReceives, "sx -q FILES", &kX127, true},
    {"sx_to_crc_every_byte", "XModem CRC", Way::OursReceives, "sx -q FILES", &kXAll, true},
    {"sx_k_to_1k_1025", "XModem 1K", Way::OursReceives, "sx -q -k FILES", &kX1025, true},
    {"sx_k_to_1k_1mb", "XModem 1K", Way::OursReceives, "sx -q -k FILES", &kXMb, true},
    {"sx_k_to_1k_10mb", "XModem 1K", Way::OursReceives, "sx -q -k FILES", &kTen, true},
    {"xmodem_to_rx_128", "XModem", Way::OursSends, "rx -q FILES", &kX128, true},
    {"xmodem_to_rx_1023", "XModem", Way::OursSends, "rx -q FILES", &kX1023, true},
    {"crc_to_rx_c_1024", "XModem CRC", Way::OursSends, "rx -q -c FILES", &kX1024, true},
    {"crc_to_rx_c_every_byte", "XModem CRC", Way::OursSends, "rx -q -c FILES", &kXAll, true},
    {"1k_to_rx_c_1025", "XModem 1K", Way::OursSends, "rx -q -c FILES", &kX1025, true},
    {"1k_to_rx_c_10mb", "XModem 1K", Way::OursSends, "rx -q -c FILES", &kTen, true},
    // YModem: one file with its header.
    {"sb_to_ymodem_1", "YModem", Way::OursReceives, "sb -q FILES", &kOne, false},
    {"ymodem_to_rb_129", "YModem", Way::OursSends, "rb -q", &kX129, false},
    // YModem Batch: every size in one batch, both directions, 128- and 1K blocks.
    {"sb_to_batch", "YModem Batch", Way::OursReceives, "sb -q FILES", &kBatch, false},
    {"sb_k_to_batch", "YModem Batch", Way::OursReceives, "sb -q -k FILES", &kBatch, false},
    {"batch_to_rb", "YModem Batch", Way::OursSends, "rb -q -u", &kBatch, false},
    {"sb_k_to_batch_10mb", "YModem Batch", Way::OursReceives, "sb -q -k FILES", &kTen, false},
    {"batch_to_rb_10mb", "YModem Batch", Way::OursSends, "rb -q", &kTen, false},
    // YModem G: sb answers a "G" start by streaming.
    {"sb_to_g", "YModem G", Way::OursReceives, "sb -q -k FILES", &kBatch, false},
    {"sb_to_g_10mb", "YModem G", Way::OursReceives, "sb -q -k FILES", &kTen, false},
    // ZModem: every size in one batch, both directions.
    {"sz_to_zmodem", "ZModem", Way::OursReceives, "sz -q FILES", &kBatch, false},
    {"zmodem_to_rz", "ZModem", Way::OursSends, "rz -q", &kBatch, false},
    {"zmodem_to_rz_10mb", "ZModem", Way::OursSends, "rz -q", &kTen, false},
    // Kermit with G-Kermit, every size in one batch; in a session of its own G-Kermit uses
    // its standard input and output, not a controlling terminal.
    {"gkermit_to_kermit", "Kermit", Way::OursReceives, "sleep 2; setsid -w gkermit -q -s FILES", &kBatch, false},
    {"kermit_to_gkermit", "Kermit", Way::OursSends, "setsid -w gkermit -q -r", &kBatch, false},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }

std::string peerCommand(const Case& c) {
    std::string names;
    for (const File& f : *c.files) names += " '" + std::string(f.name) + "'";
    std::string command = c.peer;
    const size_t at = command.find(" FILES");
    if (at != std::string::npos) command.replace(at, 6, names);
    return command;
}

std::string statementFor(const Case& c) {
    std::string statement = c.way == Way::OursSends ? "SEND " : "RECEIVE ";
    statement += Quoted(c.protocol);
    const bool namesFiles = c.way == Way::OursSends || c.padded;
    if (namesFiles)
        for (const File& f : *c.files) statement += ", " + Quoted(f.name);
    return statement;
}

class LrzszThroughTheProgram : public ProgramTransfer, public testing::WithParamInterface<Case> {};

TEST_P(LrzszThroughTheProgram, EveryFileArrivesWholeAndBothSidesAgree) {
    const Case& c = GetParam();
    const bool oursSends = c.way == Way::OursSends;
    uint32_t seed = 1;
    for (const File& f : *c.files)
        WriteWholeFile((oursSends ? m_ours : m_theirs) + "/" + f.name, contentsOf(f, seed++));

    const ProgramRun r = run(TransferScript(statementFor(c)), peerCommand(c));

    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(peerStatus(), 0);
    seed = 1;
    for (const File& f : *c.files) {
        const std::string sent = contentsOf(f, seed++);
        const std::string got = ReadWholeFile((oursSends ? m_theirs : m_ours) + "/" + f.name);
        if (c.padded)
            EXPECT_TRUE(SameAfterPadding(got, sent)) << f.name << ": " << got.size() << " bytes for " << sent.size();
        else
            EXPECT_TRUE(got == sent) << f.name << ": " << got.size() << " bytes for " << sent.size();
    }
}

INSTANTIATE_TEST_SUITE_P(Matrix, LrzszThroughTheProgram, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.label); });

// A board starts sz while the terminal is in local mode: with "Auto Download" on, the
// request in the terminal data starts our ZModem receive by itself. (A running script
// owns its line, so this run has none.)
TEST_F(ProgramTransfer, AnSzStartedByTheFarSideDownloadsByItself) {
    std::ofstream(m_home + "/OSTRA.INI", std::ios::app) << "Session=~~,~~,7,~~,1,1,0,1,0\n";
    const std::string contents = RandomBytes(300000, 9);
    WriteWholeFile(m_theirs + "/Board File.zip", contents);
    start("", "sleep 1; sz -q 'Board File.zip'", "", {{"OSTRA_QUIT_AFTER_MS", "25000"}});
    EXPECT_EQ(peerStatus(40), 0);
    finish(60);
    EXPECT_TRUE(ReadWholeFile(m_ours + "/Board File.zip") == contents);
}

} // namespace
