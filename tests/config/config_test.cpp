/*
 * Checks ReadConfiguration and WriteConfiguration through the OSTRA.INI of a test's home
 * directory. A test either puts a file there and looks at the session read from it, or changes a
 * session, saves it and compares the file's text or a second read. The file is the only link
 * between the two: each read() fills a new zeroed session, so a value found there came from the
 * file, a default or the zeroing. The cases go from defaults and hand-made golden lines to
 * malformed values, damaged files and saves that must fail.
 */
#include "app/config.h"

#include "common/session.h"
#include "platform/resources.h"
#include "tests/profile/test_home.h"
#include "tests/support/zeroed_session.h"
#include "transfer/kermit/kermit.h"

#include <csignal>
#include <cstring>
#include <memory>
#include <sys/resource.h>

namespace {

class Configuration : public TestHome {
protected:
    std::unique_ptr<Session> fresh() {
        auto session = ZeroedSession();
        session->instance = plat::kProgramInstance;
        return session;
    }
    std::unique_ptr<Session> read() {
        auto session = fresh();
        // Marks both indexes as unset, so a test can tell that reading has replaced them.
        session->foreIndex = session->backIndex = 0xEE;
        ReadConfiguration(session.get());
        return session;
    }
    std::string dir() const { return home_.string() + "/"; }
    void putSection(const std::string& lines) { put("OSTRA.INI", "[Ostrapine]\n" + lines); }
};

// The exact text a save writes after a first run, with the keys in their order. dir has to end in
// a slash. Texts inside a list stand between tildes so that they can hold commas, and the two host
// directories are cut to 79 characters. In Other, placements of -32768 are stored as 0 for
// elements 0 and 1, and as 32768, the same 16 bits without a sign, for 2 and 3.
std::string DefaultFile(const std::string& dir) {
    return "[Ostrapine]\n"
           "Save=1\n"
           "Version=1.04\n"
           "Windows=1,1,1,0\n"
           "Session=~~,~~,0,~~,1,0,0,1,0\n"
           "Modem=1,1,1,~~,~~,0,0\n"
           "ModemName=Hayes 2400\n"
           "ModemReset=ATZ\n"
           "ModemInit=AT&C1&D2\n"
           "Terminal=0,~Terminal~,2,0,250,25,80,16777215,0,0,0,1,1,0,0\n"
           "Com Port=0,3,2,0,2,0,1,1\n"
           "Other=0,32768,0,32768,3\n"
           "Tools=1,1,0,1,1,1,0,0,0,0,0,1,1,0,0,0,1,1,0,0\n"
           "Preferences=10,60,0,1,1,1,1,1,1,~ostra.dr1~,0,1,1,0\n"
           "Kermit=1,90,10,0,1,0,13,35,89,126\n"
           "Scripts 1-5=~~,~~,~~,~~,~~\n"
           "Scripts 6-10=~~,~~,~~,~~,~~\n"
           "Function Keys 1-3=~~,~~,~~\n"
           "Function Keys 4-6=~~,~~,~~\n"
           "Function Keys 7-9=~~,~~,~~\n"
           "Function Keys 10-12=~~,~~,~~\n"
           "Send Path=" +
        dir +
        "\n"
        "Script Path=" +
        dir +
        "\n"
        "Receive Path=" +
        dir +
        "\n"
        "Log Path=" +
        dir +
        "\n"
        "Directory Path=" +
        dir +
        "\n"
        "Host Upload Dir=" +
        dir.substr(0, 79) +
        "\n"
        "Host Default Dir=" +
        dir.substr(0, 79) +
        "\n"
        "Editor=notepad.exe\n"
        "VT100DBksp=0\n"
        "ANSIDBksp=1\n"
        "AnswerCnt=1\n"
        "InLFCR=0\n"
        "CloseDTR=1\n"
        "CarrierType=0\n"
        "UseAnsiScrSz=0\n"
        "Host=~*.*~,~ostra.hst~,0\n"
        "TraceNotice=64\n";
}

TEST_F(Configuration, AMissingFileGivesEveryDefaultAndAFirstRun) {
    auto s = read();
    EXPECT_EQ(s->firstRun, 1);
    EXPECT_EQ(s->pathSend, dir());
    EXPECT_EQ(s->pathLog, dir());
    EXPECT_EQ(s->hostSettings.defaultDirectory, dir().substr(0, 79));
    EXPECT_EQ(s->hostSettings.uploadDirectory, dir().substr(0, 79));
    EXPECT_EQ(s->barsShown[2], 1);
    EXPECT_EQ(s->barsShown[3], 0);
    EXPECT_EQ(s->zmodemOptions.autoDownload, 1);
    EXPECT_EQ(s->zmodemOptions.sendOption, 1);
    EXPECT_STREQ(s->modemSettings.modemName, "Hayes 2400");
    EXPECT_STREQ(s->terminalSettings.fontName, "Terminal");
    EXPECT_EQ(s->terminalSettings.textColorSetting, 16777215u);
    EXPECT_EQ(s->terminalSettings.bufferLines, 250);
    EXPECT_NE(s->foreIndex, 0xEE);
    EXPECT_NE(s->backIndex, 0xEE);
    EXPECT_NE(s->foreIndex, s->backIndex) << "the colours are mapped to colour indexes as soon as they are read";
    EXPECT_EQ(s->portSettings.SpeedCode, 3);
    EXPECT_EQ(s->portSettings.FlowControl, 2);
    // No field of the Com Port line is this one: it follows carrierDetect, 255 for the default of
    // 1 and, in a later test, 0 when that is 0.
    EXPECT_EQ(s->carrierWatch, 255);
    EXPECT_EQ(s->saveOnExit, 1);
    for (int16_t placement : s->windowPlacement) EXPECT_EQ(placement, -32768);
    EXPECT_EQ(s->showState, 3);
    EXPECT_EQ(s->toolSelection.shown[kToolBatchDial], 0);
    EXPECT_EQ(s->toolSelection.shown[kToolAutoAnswer], 0);
    EXPECT_EQ(s->toolSelection.shown[kToolHangUp], 1);
    EXPECT_EQ(s->toolSelection.shown[kToolExit], 1);
    EXPECT_EQ(s->preferences.timeoutSeconds, 60);
    EXPECT_STREQ(s->directoryFileName, "ostra.dr1");
    EXPECT_EQ(s->quickHangup, 1);
    EXPECT_EQ(s->preferences.logScreenLines, 1);
    EXPECT_STREQ(s->hostSettings.usersFileName, "ostra.hst");
    EXPECT_STREQ(s->Editor, "notepad.exe");
    EXPECT_EQ(s->preferences.CloseDTR, 1);
    EXPECT_EQ(s->AnswerCnt, 1);
    EXPECT_EQ(s->kermitOptions.maxPacket, 90);
    EXPECT_EQ(s->kermitOptions.repeatPrefix, 126);
}

TEST_F(Configuration, AFirstRunFollowedByASaveWritesEveryKey) {
    auto s = read();
    EXPECT_EQ(WriteConfiguration(s.get(), kSaveEverything), 1);
    // Comparing the whole text also pins the order of the keys and shows that no other line is
    // written.
    EXPECT_EQ(get("OSTRA.INI"), DefaultFile(dir()));
    EXPECT_EQ(read()->firstRun, 0);
}

// Every field of a key holds a value of its own, so a field written or read out of its
// place changes the line. The lines are made by hand.
const char* const kGoldenLines[] = {
    "Windows=4,3,2,1",
    "Session=~Home, sweet, home~,~127.0.0.1:2323~,8,~LOGON.OSP~,1,0,2,3,4",
    "Modem=147,0,3,~ATS0=0~,~9,~,9,5",
    "Terminal=2,~DejaVu Sans Mono~,10,1,2000,50,132,12632256,8388608,3,4,5,6,7,8",
    "Com Port=3,12,1,4,2,0,5,6",
    "Other=10,640,20,480,1",
    "Tools=1,2,3,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,4,5",
    "Preferences=999,60,30,2,3,4,5,6,7,~bbs.dr1~,8,9,11,12",
    "Kermit=3,94,15,2,1,200,13,35,78,126",
    "Scripts 1-5=~A.OSP~,~B.OSP~,~C.OSP~,~D.OSP~,~E.OSP~",
    "Scripts 6-10=~F.OSP~,~G.OSP~,~H.OSP~,~I.OSP~,~TEN.OSP~",
    "Function Keys 1-3=~f1~,~f2~,~f3~",
    "Function Keys 4-6=~f4~,~f5~,~f6~",
    "Function Keys 7-9=~f7~,~f8~,~f9~",
    "Function Keys 10-12=~f10~,~f11~,~exit^M, bye~",
    "Host=~*.TXT~,~users.hst~,1",
    "Script Path=/srv/scripts/",
    "Editor=vi",
    "InLFCR=1",
};

// The values of kGoldenLines.
void SetGoldenValues(Session* s) {
    const int16_t bars[] = {4, 3, 2, 1};
    std::copy(std::begin(bars), std::end(bars), s->barsShown);
    std::strcpy(s->currentEntry.title, "Home, sweet, home");
    std::strcpy(s->currentEntry.phoneNumber, "127.0.0.1:2323");
    s->currentEntry.protocol = 8;
    std::strcpy(s->currentEntry.logonScript, "LOGON.OSP");
    s->zmodemOptions = {1, 0, 2, 3, 4};
    s->modemSettings.modemKind = 147;
    s->modemSettings.toneDialing = 0;
    s->modemSettings.speakerVolume = 3;
    std::strcpy(s->modemSettings.userInit, "ATS0=0");
    std::strcpy(s->modemSettings.dialPrefix, "9,");
    s->modemXmitDelay = 9;
    s->modemReserved = 5;
    TerminalSettings& t = s->terminalSettings;
    t.terminalType = 2;
    std::strcpy(t.fontName, "DejaVu Sans Mono");
    t.fontSize = 10;
    t.caretType = 1;
    t.bufferLines = 2000;
    t.screenRows = 50;
    t.screenColumns = 132;
    // The Terminal line writes colours in decimal: these two are its 12632256 and 8388608.
    t.textColorSetting = 0x00C0C0C0;
    t.backColorSetting = 0x00800000;
    t.outboundCrLf = 3;
    t.localEcho = 4;
    t.autoWrap = 5;
    t.ansiColors = 6;
    t.inboundCrLf = 7;
    t.forceHighIntensity = 8;
    // The first eight values make the Com Port line in this order; the parity check and the
    // reserved bytes have no place in it and stay 0.
    s->portSettings = {3, 12, 1, 4, 2, 0, 5, 6, 0, {}};
    // Stored as elements 0, 2, 1, 3, so the line reads 10,640,20,480.
    const int16_t placement[] = {10, 20, 640, 480};
    std::copy(std::begin(placement), std::end(placement), s->windowPlacement);
    s->showState = 1;
    // Tool i holds i + 1. The line puts tools 3 and 4 last, which is why it runs 1,2,3,6 and on to
    // 20, then 4,5.
    for (int i = 0; i < kToolCount; ++i) s->toolSelection.shown[i] = int16_t(i + 1);
    // Redial count to quick initialisation, CloseDTR (its own key, at its default), the
    // screen-lines log; the words not stored stay 0.
    s->preferences = {999, 60, 30, 0, 0, 2, 3, 4, 5, 6, 7, 1, 0, 11};
    std::strcpy(s->directoryFileName, "bbs.dr1");
    // These three are session fields stored inside the Preferences line: 8 and 9 follow the
    // directory name, and 12 comes last, after the 11 taken from preferences.
    s->monochromeLights = 8;
    s->quickHangup = 9;
    s->skipExitDialog = 12;
    KermitOptions& k = s->kermitOptions;
    k.checkType = 3;
    k.maxPacket = 94;
    k.kermitTimeout = 15;
    k.padCount = 2;
    k.packetStart = 1;
    k.padChar = 200;
    k.endOfLine = 13;
    k.controlQuote = 35;
    // Stored as its character code, the 78 of the Kermit line.
    k.eightBitQuote = 'N';
    k.repeatPrefix = 126;
    const char* const scripts[] = {"A.OSP", "B.OSP", "C.OSP", "D.OSP", "E.OSP",
                                   "F.OSP", "G.OSP", "H.OSP", "I.OSP", "TEN.OSP"};
    for (int i = 0; i < 10; ++i) std::strcpy(s->scriptButtonName[i], scripts[i]);
    for (int i = 0; i < 11; ++i) std::snprintf(s->funcKeyStrings[i], sizeof s->funcKeyStrings[i], "f%d", i + 1);
    std::strcpy(s->funcKeyStrings[11], "exit^M, bye");
    std::strcpy(s->hostSettings.fileSpecification, "*.TXT");
    std::strcpy(s->hostSettings.usersFileName, "users.hst");
    s->hostSettings.openSystem = 1;
    std::strcpy(s->pathScript, "/srv/scripts/");
    std::strcpy(s->Editor, "vi");
    s->InLFCR = 1;
}

// Checks both directions against the hand-made lines: a save must write them, and a file holding
// just them must read back to the same values. A writer and a reader that swapped the same two
// fields would agree with each other, but not with the lines.
TEST_F(Configuration, EveryFieldIsWrittenAndReadInItsPlace) {
    auto s = read();
    SetGoldenValues(s.get());
    ASSERT_EQ(WriteConfiguration(s.get(), kSaveEverything), 1);
    const std::string file = get("OSTRA.INI");
    std::string golden = "[Ostrapine]\n";
    for (const char* line : kGoldenLines) {
        // The newlines on both sides make the match cover a whole line, so a line with extra
        // fields does not pass.
        EXPECT_NE(file.find(std::string("\n") + line + "\n"), std::string::npos) << line;
        golden += std::string(line) + "\n";
    }

    // putSection adds the section header itself, so the one in golden is cut off. Keys without a
    // golden line read their defaults, which s still holds from its own first read.
    putSection(golden.substr(std::strlen("[Ostrapine]\n")));
    auto back = read();
    EXPECT_STREQ(back->pathScript, "/srv/scripts/");
    // memcmp also compares the bytes after a text's NUL, which works where the golden text is no
    // shorter than the default it replaced. Others are compared as strings: bbs.dr1 copied over
    // ostra.dr1 leaves the old last character behind the NUL.
    EXPECT_EQ(std::memcmp(back->barsShown, s->barsShown, sizeof s->barsShown), 0);
    EXPECT_EQ(std::memcmp(&back->currentEntry, &s->currentEntry, sizeof s->currentEntry), 0);
    EXPECT_EQ(std::memcmp(&back->zmodemOptions, &s->zmodemOptions, sizeof s->zmodemOptions), 0);
    EXPECT_EQ(std::memcmp(&back->modemSettings, &s->modemSettings, sizeof s->modemSettings), 0);
    EXPECT_EQ(back->modemXmitDelay, 9);
    EXPECT_EQ(back->modemReserved, 5);
    EXPECT_EQ(std::memcmp(&back->terminalSettings, &s->terminalSettings, sizeof s->terminalSettings), 0);
    EXPECT_EQ(std::memcmp(&back->portSettings, &s->portSettings, sizeof s->portSettings), 0);
    EXPECT_EQ(back->carrierWatch, 255);
    EXPECT_EQ(std::memcmp(back->windowPlacement, s->windowPlacement, sizeof s->windowPlacement), 0);
    EXPECT_EQ(back->showState, 1);
    EXPECT_EQ(std::memcmp(&back->toolSelection, &s->toolSelection, sizeof s->toolSelection), 0);
    EXPECT_EQ(std::memcmp(&back->preferences, &s->preferences, sizeof s->preferences), 0);
    EXPECT_STREQ(back->directoryFileName, "bbs.dr1");
    EXPECT_EQ(back->monochromeLights, 8);
    EXPECT_EQ(back->quickHangup, 9);
    EXPECT_EQ(back->skipExitDialog, 12);
    EXPECT_EQ(std::memcmp(back->scriptButtonName, s->scriptButtonName, sizeof s->scriptButtonName), 0);
    EXPECT_EQ(std::memcmp(back->funcKeyStrings, s->funcKeyStrings, sizeof s->funcKeyStrings), 0);
    EXPECT_EQ(std::memcmp(&back->hostSettings, &s->hostSettings, sizeof s->hostSettings), 0);
    EXPECT_STREQ(back->Editor, "vi");
    EXPECT_EQ(back->InLFCR, 1);
    DeriveKermitSets(s->kermitOptions); // reading derives the working sets from the stored fields
    EXPECT_EQ(std::memcmp(&back->kermitOptions, &s->kermitOptions, sizeof s->kermitOptions), 0);
}

TEST_F(Configuration, TheParityCheckIsNotStored) {
    auto s = read();
    s->portSettings.parityCheck = 1;
    WriteConfiguration(s.get(), kSaveEverything);
    // The new session starts zeroed, so a 1 here could only come from the file.
    EXPECT_EQ(read()->portSettings.parityCheck, 0);
}

// The -40 becomes 0, and the other three are stored unchanged. The line takes the elements in the
// order 0, 2, 1, 3, so 800 stands before 30.
TEST_F(Configuration, APlacementLeftOfTheScreenIsStoredAtZero) {
    auto s = read();
    s->windowPlacement[0] = -40;
    s->windowPlacement[1] = 30;
    s->windowPlacement[2] = 800;
    s->windowPlacement[3] = 600;
    s->showState = 1;
    WriteConfiguration(s.get(), kSaveEverything);
    EXPECT_NE(get("OSTRA.INI").find("\nOther=0,800,30,600,1\n"), std::string::npos);
}

// A key that is present takes no defaults for its missing fields: they keep what the session held,
// here 0. So Com Port=1,5 leaves FlowControl at 0 and not at its default of 2. Numbers are read as
// far as their digits go: 1x gives 1, while -, abc and an empty field give 0.
TEST_F(Configuration, HandWrittenValuesReadAsStored) {
    std::string longTitle(200, 'T');
    std::string longPath = "/" + std::string(199, 'p');
    putSection("Session=~Smith, John~,~555-1234~,7,~LOGON.OSP~,0\n"
               "Com Port=1,5\n"
               "Windows=1x,-,abc,-2\n"
               "Other=32768,100,32768,200,2\n"
               "Modem=~" +
               longTitle +
               "~\n"
               "Log Path=" +
               longPath +
               "\n"
               "Preferences=12,,30\n");
    auto s = read();
    EXPECT_EQ(s->firstRun, 0);
    EXPECT_STREQ(s->currentEntry.title, "Smith, John");
    EXPECT_STREQ(s->currentEntry.phoneNumber, "555-1234");
    EXPECT_EQ(s->currentEntry.protocol, 7);
    EXPECT_EQ(s->zmodemOptions.autoDownload, 0);
    EXPECT_EQ(s->zmodemOptions.crc32, 0) << "fields after a short value are untouched";
    EXPECT_EQ(s->portSettings.portIndex, 1);
    EXPECT_EQ(s->portSettings.SpeedCode, 5);
    EXPECT_EQ(s->portSettings.FlowControl, 0);
    EXPECT_EQ(s->portSettings.carrierDetect, 0);
    EXPECT_EQ(s->carrierWatch, 0);
    EXPECT_EQ(s->barsShown[0], 1);
    EXPECT_EQ(s->barsShown[1], 0);
    EXPECT_EQ(s->barsShown[2], 0);
    EXPECT_EQ(s->barsShown[3], -2);
    // 32768 is one more than a signed 16-bit field can hold and comes back as -32768.
    EXPECT_EQ(s->windowPlacement[0], -32768);
    EXPECT_EQ(s->windowPlacement[2], 100);
    EXPECT_EQ(s->windowPlacement[1], -32768);
    EXPECT_EQ(s->windowPlacement[3], 200);
    EXPECT_EQ(s->showState, 2);
    EXPECT_EQ(s->modemSettings.modemKind, 0) << "a text where a number is due reads as no digits";
    EXPECT_EQ(std::string(s->pathLog), longPath.substr(0, 127));
    EXPECT_EQ(s->preferences.redialCount, 12);
    EXPECT_EQ(s->preferences.timeoutSeconds, 0);
    EXPECT_EQ(s->preferences.pauseSeconds, 30);
    EXPECT_STREQ(s->directoryFileName, "") << "untouched past the end of the value";
    EXPECT_STREQ(s->terminalSettings.fontName, "Terminal") << "a missing key reads its default";
}

// A key with an empty value is not a missing key: it clears the field instead of giving the
// default, such as Hayes 2400 for ModemName. fresh() is used so that old texts are in place before
// the read.
TEST_F(Configuration, AnEmptyTextKeyEmptiesItsField) {
    putSection("ModemName=\nSend Path=\n");
    auto s = fresh();
    std::strcpy(s->modemSettings.modemName, "old");
    std::strcpy(s->pathSend, "old");
    ReadConfiguration(s.get());
    EXPECT_STREQ(s->modemSettings.modemName, "");
    EXPECT_STREQ(s->pathSend, "");
}

// Two limits act here: a value is cut to 127 characters, and each text to its own field. The
// Session value opens with a tilde and 200 letters, so the cut falls inside the title, which keeps
// 26 of them, and the phone number gets none.
TEST_F(Configuration, LongTextsAreCutToTheirFields) {
    std::string longText(200, 'x');
    putSection("Session=~" + longText + "~,~" + longText + "~,3,~" + longText +
               "~,1,1,1,1,1\n"
               "Host=~" +
               longText +
               "~\n"
               "ModemReset=" +
               longText +
               "\n"
               "Editor=" +
               longText + "\n");
    auto s = read();
    EXPECT_EQ(std::string(s->currentEntry.title), std::string(26, 'x'));
    EXPECT_EQ(s->currentEntry.phoneNumber[0], 0) << "the 128-byte value ends inside the title";
    EXPECT_EQ(std::string(s->hostSettings.fileSpecification), std::string(12, 'x'));
    EXPECT_EQ(std::string(s->modemSettings.resetCommand), std::string(15, 'x'));
    EXPECT_EQ(std::string(s->Editor), std::string(127, 'x'));
}

// The numbers 1 to 100 with their commas come to 291 characters. The first eight fill the Com Port
// fields; parityCheck and the reserved bytes must stay 0 and not take up the 9 and what follows.
TEST_F(Configuration, ARecordWithExtraFieldsKeepsItsOwn) {
    std::string fields;
    for (int i = 1; i <= 100; ++i) fields += (i > 1 ? "," : "") + std::to_string(i);
    putSection("Com Port=" + fields + "\nWindows=" + fields + "\n");
    auto s = read();
    PortSettings expected{1, 2, 3, 4, 5, 6, 7, 8, 0, {}};
    EXPECT_EQ(std::memcmp(&s->portSettings, &expected, sizeof expected), 0);
    EXPECT_EQ(s->barsShown[3], 4);
}

TEST_F(Configuration, ADamagedFileReadsWhatCanBeReadAndIsNotMadeWorse) {
    // The length of 15 is given because the text starts with a NUL, where a plain C string would
    // end. Its closing newline lets the header or key after it start on a line of its own.
    std::string junk("\x00\x01\xfe\xff garbage \x7f\n", 15);
    std::string longLine = "Filler=" + std::string(10240, 'f') + "\n";
    put("OSTRA.INI",
        junk + "[Other Program]\nkey=kept\n" + junk + "[Ostrapine]\n" + longLine + junk +
            "Editor=joe\nEditor=emacs\nCom Port=2,9,1,0,2,0,0,0\n" + junk);
    auto s = read();
    // Of two lines with the same key the first counts, and this still holds after the save.
    EXPECT_STREQ(s->Editor, "joe");
    EXPECT_EQ(s->portSettings.portIndex, 2);
    EXPECT_EQ(s->portSettings.SpeedCode, 9);
    EXPECT_STREQ(s->terminalSettings.fontName, "Terminal");
    ASSERT_EQ(WriteConfiguration(s.get(), kSaveEverything), 1);

    // A save may change only what belongs to it: the other section, the unknown Filler line of
    // over 10000 bytes and the junk have to come through byte for byte.
    std::string after = get("OSTRA.INI");
    EXPECT_NE(after.find("[Other Program]\nkey=kept\n"), std::string::npos);
    EXPECT_NE(after.find(longLine), std::string::npos);
    EXPECT_NE(after.find(junk), std::string::npos);
    auto again = read();
    EXPECT_EQ(std::memcmp(&again->portSettings, &s->portSettings, sizeof s->portSettings), 0);
    EXPECT_STREQ(again->Editor, "joe");
    EXPECT_EQ(std::memcmp(&again->terminalSettings, &s->terminalSettings, sizeof s->terminalSettings), 0);
}

// s comes from a first run and holds notepad.exe, yet Editor=vi survives: with 0 as the argument
// only the Save line changes. Both calls return 0, the second although it has changed the file, so
// 0 alone does not mean an untouched file.
TEST_F(Configuration, SavingOnlyTheSaveKeyNeedsAnExistingFile) {
    auto s = read();
    s->saveOnExit = 0;
    EXPECT_EQ(WriteConfiguration(s.get(), 1), 0);
    EXPECT_FALSE(std::filesystem::exists(path("OSTRA.INI")));
    putSection("Editor=vi\nSave=1\n");
    EXPECT_EQ(WriteConfiguration(s.get(), 0), 0);
    EXPECT_EQ(get("OSTRA.INI"), "[Ostrapine]\nEditor=vi\nSave=0\n");
    EXPECT_EQ(read()->saveOnExit, 0);
}

TEST_F(Configuration, TheFileIsFoundWhateverTheCaseOfItsName) {
    put("ostra.ini", "[ostrapine]\neditor=nano\n");
    auto s = read();
    EXPECT_EQ(s->firstRun, 0);
    EXPECT_STREQ(s->Editor, "nano");
    WriteConfiguration(s.get(), kSaveEverything);
    // Where the file system ignores case, both names exist but are one file; where it does not,
    // only one may exist. Two separate files would mean that the save had not found the old one.
    EXPECT_FALSE(std::filesystem::exists(path("OSTRA.INI")) && std::filesystem::exists(path("ostra.ini")) &&
                 !std::filesystem::equivalent(path("OSTRA.INI"), path("ostra.ini")));
}

TEST_F(Configuration, ASaveOnAFullDiskFailsAndKeepsTheFileWhole) {
    auto s = read();
    ASSERT_EQ(WriteConfiguration(s.get(), kSaveEverything), 1);
    std::string before = get("OSTRA.INI");
    std::strcpy(s->Editor, "changed");
    rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    // Growing past the limit raises SIGXFSZ, which by default ends the process; when it is
    // ignored, the write fails with an error instead.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 512; // no file may grow past 512 bytes: every write fails as on a full disk
    setrlimit(RLIMIT_FSIZE, &small);
    int16_t result = WriteConfiguration(s.get(), kSaveEverything);
    // The limit holds for the whole test process, so it and the signal are put back before the
    // first check. Only the soft limit was lowered, so it can be raised again.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(result, 0);
    // The old text is longer than 512 bytes, so a file emptied or partly rewritten by the failed
    // save would differ here.
    EXPECT_EQ(get("OSTRA.INI"), before);
    EXPECT_STREQ(read()->Editor, "notepad.exe");
}

// A directory under the file's name cannot be read as a file. Reading still returns a session, but
// the save has to give 0 and leave the directory in place.
TEST_F(Configuration, AFileThatCannotBeReadIsNotReplaced) {
    std::filesystem::create_directory(path("OSTRA.INI"));
    auto s = read();
    EXPECT_EQ(WriteConfiguration(s.get(), kSaveEverything), 0);
    EXPECT_TRUE(std::filesystem::is_directory(path("OSTRA.INI")));
}

} // namespace

namespace {

// value is the text after Terminal=, and the fields below it are what must be read from it. They
// are not in the order of the line, which goes type, face, font size, caret, buffer, rows,
// columns, text colour.
struct TerminalCase {
    const char* name;
    const char* value;
    int16_t rows, columns, buffer, type, fontSize;
    const char* face;
    uint32_t text;
};

// Hand-edited Terminal values: a field out of its dialog's range takes its default, the rest stay.
const TerminalCase kTerminalCases[] = {
    {"0 rows", "1,~Courier~,3,1,300,0,132,16777215,0,0,0,1,1,0,0", 25, 132, 300, 1, 3, "Courier", 0xFFFFFF},
    {"10000 rows", "1,~Courier~,3,1,300,10000,132,255,0,0,0,1,1,0,0", 25, 132, 300, 1, 3, "Courier", 0xFF},
    {"columns and buffer", "0,~Terminal~,2,0,9999,30,999,255,0,0,0,1,1,0,0", 30, 80, 250, 0, 2, "Terminal", 0xFF},
    {"an empty face", "2,~~,40,7,250,24,80,255,0,0,0,1,1,0,0", 24, 80, 250, 2, 2, "Terminal", 0xFF},
    {"a colour beyond red, green and blue", "0,~Terminal~,2,0,250,25,80,4294967295,0,0,0,1,1,0,0", 25, 80, 250, 0, 2,
     "Terminal", 0xFFFFFF},
    {"type 9", "9,~Terminal~,2,0,250,25,80,255,0,0,0,1,1,0,0", 25, 80, 250, 0, 2, "Terminal", 0xFF},
};

} // namespace

// Each field is judged alone: the case with a buffer of 9999 and 999 columns keeps its 30 rows,
// while the buffer goes back to 250 and the columns to 80. Each case replaces the file and reads a
// new session, so no value carries over.
TEST_F(Configuration, TerminalValuesOutOfRangeTakeTheirDefaults) {
    for (const TerminalCase& c : kTerminalCases) {
        SCOPED_TRACE(c.name);
        putSection(std::string("Terminal=") + c.value + "\n");
        auto s = read();
        const TerminalSettings& t = s->terminalSettings;
        EXPECT_EQ(t.screenRows, c.rows);
        EXPECT_EQ(t.screenColumns, c.columns);
        EXPECT_EQ(t.bufferLines, c.buffer);
        EXPECT_EQ(t.terminalType, c.type);
        EXPECT_EQ(t.fontSize, c.fontSize);
        EXPECT_STREQ(t.fontName, c.face);
        EXPECT_EQ(t.textColorSetting, c.text);
    }
}
