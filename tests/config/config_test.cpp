#include "app/config.h"

#include "common/session.h"
#include "platform/resources.h"
#include "tests/profile/test_home.h"
#include "tests/support/zeroed_session.h"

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
        session->foreIndex = session->backIndex = 0xEE;
        ReadConfiguration(session.get());
        return session;
    }
    std::string dir() const { return home_.string() + "/"; }
    void putSection(const std::string& lines) { put("OSTRA.INI", "[Ostrapine]\n" + lines); }
};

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
        "Host=~*.*~,~ostra.hst~,0\n";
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
    EXPECT_EQ(get("OSTRA.INI"), DefaultFile(dir()));
    EXPECT_EQ(read()->firstRun, 0);
}

TEST_F(Configuration, WhatIsWrittenReadsBackTheSame) {
    auto s = read();
    std::strcpy(s->pathScript, "/srv/scripts/");
    std::strcpy(s->currentEntry.title, "Home, sweet, home");
    std::strcpy(s->currentEntry.phoneNumber, "127.0.0.1:2323");
    s->currentEntry.protocol = 8;
    std::strcpy(s->currentEntry.logonScript, "LOGON.OSP");
    s->zmodemOptions = {0, 1, 1, 2, 3};
    s->modemSettings.modemKind = 147;
    std::strcpy(s->modemSettings.userInit, "ATS0=0");
    std::strcpy(s->modemSettings.dialPrefix, "9,");
    s->modemXmitDelay = 9;
    s->terminalSettings.terminalType = 2;
    std::strcpy(s->terminalSettings.fontName, "DejaVu Sans Mono");
    s->terminalSettings.textColorSetting = 0x00C0C0C0;
    s->terminalSettings.backColorSetting = 0x00800000;
    s->terminalSettings.screenColumns = 132;
    s->terminalSettings.localEcho = 1;
    s->portSettings = {3, 12, 3, 4, 0, 1, 0, 0, 0, {}};
    s->windowPlacement[0] = 10;
    s->windowPlacement[1] = 20;
    s->windowPlacement[2] = 640;
    s->windowPlacement[3] = 480;
    s->showState = 1;
    s->toolSelection.shown[kToolHostMode] = 0;
    s->toolSelection.shown[kToolBatchDial] = 1;
    s->preferences.redialCount = 999;
    std::strcpy(s->directoryFileName, "bbs.dr1");
    s->skipExitDialog = 1;
    std::strcpy(s->scriptButtonName[9], "TEN.OSP");
    std::strcpy(s->funcKeyStrings[11], "exit^M, bye");
    std::strcpy(s->hostSettings.fileSpecification, "*.TXT");
    s->hostSettings.openSystem = 1;
    std::strcpy(s->Editor, "vi");
    s->InLFCR = 1;
    s->kermitOptions.eightBitQuote = 'N';
    s->kermitOptions.padChar = 200;
    ASSERT_EQ(WriteConfiguration(s.get(), kSaveEverything), 1);

    auto back = read();
    EXPECT_STREQ(back->pathScript, "/srv/scripts/");
    EXPECT_EQ(std::memcmp(&back->currentEntry, &s->currentEntry, sizeof s->currentEntry), 0);
    EXPECT_EQ(std::memcmp(&back->zmodemOptions, &s->zmodemOptions, sizeof s->zmodemOptions), 0);
    EXPECT_EQ(std::memcmp(&back->modemSettings, &s->modemSettings, sizeof s->modemSettings), 0);
    EXPECT_EQ(back->modemXmitDelay, 9);
    EXPECT_EQ(std::memcmp(&back->terminalSettings, &s->terminalSettings, sizeof s->terminalSettings), 0);
    EXPECT_EQ(std::memcmp(&back->portSettings, &s->portSettings, sizeof s->portSettings), 0);
    EXPECT_EQ(back->carrierWatch, 0);
    EXPECT_EQ(std::memcmp(back->windowPlacement, s->windowPlacement, sizeof s->windowPlacement), 0);
    EXPECT_EQ(back->showState, 1);
    EXPECT_EQ(std::memcmp(&back->toolSelection, &s->toolSelection, sizeof s->toolSelection), 0);
    EXPECT_EQ(std::memcmp(&back->preferences, &s->preferences, sizeof s->preferences), 0);
    EXPECT_STREQ(back->directoryFileName, "bbs.dr1");
    EXPECT_EQ(back->skipExitDialog, 1);
    EXPECT_STREQ(back->scriptButtonName[9], "TEN.OSP");
    EXPECT_STREQ(back->funcKeyStrings[11], "exit^M, bye");
    EXPECT_EQ(std::memcmp(&back->hostSettings, &s->hostSettings, sizeof s->hostSettings), 0);
    EXPECT_STREQ(back->Editor, "vi");
    EXPECT_EQ(back->InLFCR, 1);
    EXPECT_EQ(std::memcmp(&back->kermitOptions, &s->kermitOptions, sizeof s->kermitOptions), 0);
}

TEST_F(Configuration, TheParityCheckIsNotStored) {
    auto s = read();
    s->portSettings.parityCheck = 1;
    WriteConfiguration(s.get(), kSaveEverything);
    EXPECT_EQ(read()->portSettings.parityCheck, 0);
}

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

TEST_F(Configuration, AnEmptyTextKeyEmptiesItsField) {
    putSection("ModemName=\nSend Path=\n");
    auto s = fresh();
    std::strcpy(s->modemSettings.modemName, "old");
    std::strcpy(s->pathSend, "old");
    ReadConfiguration(s.get());
    EXPECT_STREQ(s->modemSettings.modemName, "");
    EXPECT_STREQ(s->pathSend, "");
}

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
    std::string junk("\x00\x01\xfe\xff garbage \x7f\n", 15);
    std::string longLine = "Filler=" + std::string(10240, 'f') + "\n";
    put("OSTRA.INI",
        junk + "[Other Program]\nkey=kept\n" + junk + "[Ostrapine]\n" + longLine + junk +
            "Editor=joe\nEditor=emacs\nCom Port=2,9,1,0,2,0,0,0\n" + junk);
    auto s = read();
    EXPECT_STREQ(s->Editor, "joe");
    EXPECT_EQ(s->portSettings.portIndex, 2);
    EXPECT_EQ(s->portSettings.SpeedCode, 9);
    EXPECT_STREQ(s->terminalSettings.fontName, "Terminal");
    ASSERT_EQ(WriteConfiguration(s.get(), kSaveEverything), 1);

    std::string after = get("OSTRA.INI");
    EXPECT_NE(after.find("[Other Program]\nkey=kept\n"), std::string::npos);
    EXPECT_NE(after.find(longLine), std::string::npos);
    EXPECT_NE(after.find(junk), std::string::npos);
    auto again = read();
    EXPECT_EQ(std::memcmp(&again->portSettings, &s->portSettings, sizeof s->portSettings), 0);
    EXPECT_STREQ(again->Editor, "joe");
    EXPECT_EQ(std::memcmp(&again->terminalSettings, &s->terminalSettings, sizeof s->terminalSettings), 0);
}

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
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 512; // no file may grow past 512 bytes: every write fails as on a full disk
    setrlimit(RLIMIT_FSIZE, &small);
    int16_t result = WriteConfiguration(s.get(), kSaveEverything);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(get("OSTRA.INI"), before);
    EXPECT_STREQ(read()->Editor, "notepad.exe");
}

TEST_F(Configuration, AFileThatCannotBeReadIsNotReplaced) {
    std::filesystem::create_directory(path("OSTRA.INI"));
    auto s = read();
    EXPECT_EQ(WriteConfiguration(s.get(), kSaveEverything), 0);
    EXPECT_TRUE(std::filesystem::is_directory(path("OSTRA.INI")));
}

} // namespace
