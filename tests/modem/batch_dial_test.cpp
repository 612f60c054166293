// Batch Dial through the running program and its built-in modem: the user picks entries of
// a directory file, the batch dials them in turn, goes on past a refused host and stops at
// the first that answers; without Stop/Connect it goes on after that call, and an entry
// that connected is not dialled again.

#include "app/command_numbers.h"
#include "common/session.h"
#include "modem/batch_dial_dialog.h"
#include "modem/directory_file.h"
#include "modem/directory_record.h"
#include "modem/program_files.h"
#include "platform/controls.h"
#include "platform/profile.h"
#include "platform/system.h"
#include "tests/support/dialog_user.h"
#include "tests/support/in_process_program.h"
#include "tests/support/loopback_listener.h"
#include "tests/support/silent_host.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace settingstest;

constexpr int16_t kEntryRows = 50;
constexpr unsigned kDirectoryList = 3, kAddButton = 112, kRedialsField = 80, kStopOnConnectBox = 189;

// A host that takes calls, or (closed) refuses them.
struct Host {
    Host() { fd = ListenOnLoopback(port, 4, SOCK_NONBLOCK); }
    ~Host() {
        for (int c : calls) close(c);
        if (fd >= 0) close(fd);
    }
    void refuse() {
        close(fd);
        fd = -1;
    }
    // Takes the calls that came; answers how many came so far.
    size_t callsTaken() {
        for (int c; fd >= 0 && (c = accept(fd, nullptr, nullptr)) >= 0;) calls.push_back(c);
        return calls.size();
    }
    int fd = -1, port = 0;
    std::vector<int> calls;
};

void writeDirectory(const std::string& path, const std::vector<std::pair<std::string, int>>& entries) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    for (const auto& [title, port] : entries) {
        DirectoryRecord r{};
        std::snprintf(r.entry.title, sizeof r.entry.title, "%s", title.c_str());
        std::snprintf(r.entry.phoneNumber, sizeof r.entry.phoneNumber, "127.0.0.1:%d", port);
        r.port.SpeedCode = 5;
        r.port.dataBits = 2;
        r.terminal.screenRows = kEntryRows; // more rows than the program starts with
        r.terminal.screenColumns = 80;
        r.terminal.bufferLines = 1500;
        const DirectoryRecordBytes bytes = WriteDirectoryRecord(r);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
    }
    std::fclose(f);
}

struct BatchRun {
    Session* s = nullptr;
    std::vector<Host*> hosts;
    int hangUps = 0; // calls the user ends
    int16_t rowsInCall = 0; // the terminal's rows during the last call
    int wantedCalls = 0;
    bool started = false, done = false;
    uint32_t deadline = 0;
    uint32_t cancelAfter = 0; // when set: Cancel in the progress dialog once this time has come
};
BatchRun g_run;

// The user: Batch Dial once local mode runs, then Hang Up on every call the batch makes;
// when the batch is over and local mode is back, the port is closed.
void onTimer(plat::Hwnd hwnd, uint16_t, unsigned id, uint32_t) {
    BatchRun& r = g_run;
    Session* s = r.s;
    const bool late = int32_t(plat::tickCount() - r.deadline) > 0;
    if (!r.started && s->online && s->activeSessionCommand == 0) {
        r.started = true;
        plat::postMessage(hwnd, plat::wm::command, cmd::batchDial, 0);
    } else if (r.cancelAfter != 0 && s->progressDialog != plat::Hwnd::None &&
               int32_t(plat::tickCount() - r.cancelAfter) > 0) {
        r.cancelAfter = 0;
        plat::sendMessage(s->progressDialog, plat::wm::command, plat::id::cancel, 0);
    } else if (r.started && s->online && s->activeSessionCommand == cmd::batchDial && s->carrierPresent) {
        ++r.hangUps;
        r.rowsInCall = s->terminalSettings.screenRows;
        plat::sendMessage(hwnd, plat::wm::command, cmd::hangUp, 0);
    } else if (r.started && s->online && s->activeSessionCommand == 0 && s->batchDialActive == 0) {
        r.done = true;
    }
    if (r.done || late) {
        plat::killTimer(hwnd, id);
        s->closePortAfterSession = 1;
        s->online = 0;
        r.done = true;
    }
}

// Picks the titles in the Batch Dial dialog, in that order, and dials them.
void pickAndDial(const std::vector<std::string>& titles, bool stopOnConnect) {
    Then("Batch Dial...", [titles, stopOnConnect](plat::Hwnd dialog) {
        for (const std::string& title : titles) {
            const plat::LResult at = plat::sendDlgItemMessage(dialog, kDirectoryList, plat::lb::findStringExact,
                                                              plat::WParam(-1), plat::LParam(title.c_str()));
            plat::sendDlgItemMessage(dialog, kDirectoryList, plat::lb::setSel, 0, -1);
            plat::sendDlgItemMessage(dialog, kDirectoryList, plat::lb::setSel, 1, at);
            plat::sendMessage(dialog, plat::wm::command, kAddButton, 0);
        }
        plat::setDlgItemText(dialog, kRedialsField, "2");
        plat::checkDlgButton(dialog, kStopOnConnectBox, stopOnConnect ? 1 : 0);
        Press(dialog, plat::id::ok);
    });
}

class BatchDialTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("OSTRA_COM1", "modem", 1); }

    // Runs the batch from local mode until it is over and local mode is back.
    void runBatch(InProcessProgram& program, std::vector<Host*> hosts, uint32_t cancelAfter = 0) {
        Session* s = program.session();
        s->preferences.pauseSeconds = 0;
        s->preferences.redialCount = 0;
        s->quickHangup = 1;
        std::snprintf(s->directoryFileName, sizeof s->directoryFileName, "batch.dr1");
        g_run = BatchRun{s, std::move(hosts), 0, 0, 0, false, false, plat::tickCount() + 60000, cancelAfter};
        plat::setTimer(s->mainWindow, 92, 50, onTimer);
        s->activeSessionCommand = cmd::connectLocal;
        plat::postMessage(s->mainWindow, plat::wm::command, cmd::connectLocal, 0);
        plat::harness::pumpUntil([&] { return g_run.done && !s->online && s->commId == -1; }, 70000);
        for (Host* h : g_run.hosts) h->callsTaken();
    }
};

} // namespace

TEST_F(BatchDialTest, GoesOnPastARefusedHostAndStopsAtTheFirstThatAnswers) {
    Host refused, answers, later;
    refused.refuse();
    InProcessProgram program;
    ASSERT_TRUE(program.started());
    writeDirectory(std::string(plat::programDirectory()) + "/batch.dr1",
                   {{"Busy Board", refused.port}, {"Open Board", answers.port}, {"Later Board", later.port}});
    pickAndDial({"Busy Board", "Open Board", "Later Board"}, true);
    const int16_t rowsBefore = program.session()->terminalSettings.screenRows;
    ASSERT_NE(rowsBefore, kEntryRows);
    runBatch(program, {&refused, &answers, &later});
    EXPECT_EQ(g_run.rowsInCall, kEntryRows) << "the entry's terminal settings were the call's";
    EXPECT_EQ(program.session()->terminalSettings.screenRows, rowsBefore) << "the current entry was put back";
    EXPECT_EQ(g_run.hangUps, 1);
    EXPECT_EQ(answers.calls.size(), 1u);
    EXPECT_EQ(later.calls.size(), 0u) << "the batch stopped at the first host that answered";
    EXPECT_EQ(program.session()->batchDialActive, 0);
}

// Two passes, no option set: after the call the batch goes on with the next entry, and the
// entry that connected is not dialled again in the second pass.
TEST_F(BatchDialTest, WithoutStopOnConnectGoesOnAndDialsAConnectedEntryNoMore) {
    Host first, second;
    InProcessProgram program;
    ASSERT_TRUE(program.started());
    writeDirectory(std::string(plat::programDirectory()) + "/batch.dr1",
                   {{"First Board", first.port}, {"Second Board", second.port}});
    pickAndDial({"First Board", "Second Board"}, false);
    runBatch(program, {&first, &second});
    EXPECT_EQ(g_run.hangUps, 2);
    EXPECT_EQ(first.calls.size(), 1u);
    EXPECT_EQ(second.calls.size(), 1u);
}

// The dialog that picks the batch: a redial count above 999 is refused with its message and
// the dialog stays; the current entry, changed since it was stored, is listed with a "*"
// and dials as itself, the others by their record.
TEST_F(BatchDialTest, PickingRefusesABadRedialCountAndListsAChangedCurrentEntryWithAStar) {
    InProcessProgram program;
    ASSERT_TRUE(program.started());
    Session* s = program.session();
    const std::string path = std::string(plat::programDirectory()) + "/batch.dr1";
    writeDirectory(path, {{"First Board", 1001}, {"Second Board", 1002}});
    std::snprintf(s->currentEntry.title, sizeof s->currentEntry.title, "Second Board");
    std::snprintf(s->currentEntry.phoneNumber, sizeof s->currentEntry.phoneNumber, "127.0.0.1:2002");
    BatchDialState state;
    state.savedEntry = SaveEntry(s);
    state.directoryPath = path;
    std::string refusal;
    std::vector<std::string> listed;
    Then("Batch Dial...", [&listed](plat::Hwnd d) {
        const int count = int(plat::sendDlgItemMessage(d, kDirectoryList, plat::lb::getCount, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[40] = {};
            plat::sendDlgItemMessage(d, kDirectoryList, plat::lb::getText, plat::WParam(i), plat::LParam(text));
            listed.push_back(text);
        }
        // The starred current entry starts selected: add it, then the first board.
        plat::sendMessage(d, plat::wm::command, kAddButton, 0);
        const plat::LResult first = plat::sendDlgItemMessage(d, kDirectoryList, plat::lb::findStringExact,
                                                             plat::WParam(-1), plat::LParam("First Board"));
        plat::sendDlgItemMessage(d, kDirectoryList, plat::lb::setSel, 1, first);
        plat::sendMessage(d, plat::wm::command, kAddButton, 0);
        plat::setDlgItemText(d, kRedialsField, "1000");
        Press(d, plat::id::ok);
    });
    ExpectErrorBox(refusal);
    Then("Batch Dial...", [](plat::Hwnd d) {
        plat::setDlgItemText(d, kRedialsField, "3");
        Press(d, plat::id::ok);
    });
    EXPECT_EQ(RunBatchSelectDialog(s, state), 2);
    EXPECT_EQ(listed, (std::vector<std::string>{"First Board", "Second Board", "Second Board*"}));
    EXPECT_EQ(refusal, "Invalid Redial value entered.  Valid Redial range is from 0 to 999.");
    EXPECT_EQ(state.redialsLeft, 3);
    EXPECT_EQ(state.entries, (std::vector<int16_t>{kBatchCurrentEntry, 0}));
}

// Cancel while a host rings on: the wait ends at once, the batch is over and the next entry
// is never dialled.
TEST_F(BatchDialTest, CancelWhileAHostNeverAnswersEndsTheBatch) {
    SilentHost silent;
    Host later;
    InProcessProgram program;
    ASSERT_TRUE(program.started());
    writeDirectory(std::string(plat::programDirectory()) + "/batch.dr1",
                   {{"Silent Board", silent.port()}, {"Later Board", later.port}});
    pickAndDial({"Silent Board", "Later Board"}, true);
    const uint32_t begun = plat::tickCount();
    runBatch(program, {&later}, plat::tickCount() + 4000);
    EXPECT_LT(plat::tickCount() - begun, 30000u) << "the dial's own time-out is 60 seconds";
    EXPECT_EQ(g_run.hangUps, 0);
    EXPECT_EQ(later.calls.size(), 0u);
    EXPECT_EQ(program.session()->batchDialActive, 0);
}
