/*
 * Runs a batch as two nested loops. RunBatch shows the progress dialog with dialTheBatch as its
 * work; that loop tries entries until one connects, and RunBatch then takes the session online,
 * ends it and opens the dialog again. The place in the list survives between rounds in the resume
 * fields of BatchDialState, reached through g_batch while RunBatch is active. RunBatchDialCommand
 * surrounds this with the choice of entries and puts the former current entry back.
 */
#include "app/batch_dial.h"

#include "app/bar_texts.h"
#include "app/command_numbers.h"
#include "app/mainwindow.h"
#include "app/online_loop.h"
#include "app/session_flow.h"
#include "app/tool_bar.h"
#include "comm/lamps.h"
#include "comm/pacing.h"
#include "modem/batch_dial_dialog.h"
#include "modem/current_entry.h"
#include "modem/directory_file.h"
#include "modem/modem_tables.h"
#include "modem/program_files.h"
#include "modem/progress_dialogs.h"
#include "modem/reply_reader.h"
#include "platform/window.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr uint16_t kPressEscapeText = 2582, kDialingText = 950;
constexpr int16_t kCarrierWatchStartSeconds = 6;

// Set by RunBatch for its duration, since dialTheBatch is given just the session and the dialog.
// The state belongs to RunBatch's caller.
BatchDialState* g_batch = nullptr;

// Makes the entry at position the current one: false when it is done or cannot be read.
bool loadEntry(Session* s, const BatchDialState& state, size_t position) {
    const int16_t n = state.entries[position];
    if (n == kBatchEntryDone) return false;
    // Starts from the saved entry, which is what kBatchCurrentEntry dials; a numbered entry is
    // read over this copy.
    DirectoryRecord record = state.savedEntry;
    if (n != kBatchCurrentEntry && !ReadRecord(state.directoryPath, n, record)) return false;
    UseDirectoryRecord(s, record);
    return true;
}

// A failed attempt's line is hung up; the abort latch (Cancel, a time-out) stays as it was.
void hangUpAttempt(Session* s) {
    const int16_t abort = s->abortRequested;
    EndSession(s);
    s->abortRequested = abort;
}

bool stopAsked(const Session* s) { return s->abortRequested || s->exitRequested; }

// Dials the entries from where the last connection left off: 1 when one connected (the
// session is online), 0 when the batch is over.
int16_t dialTheBatch(Session* s, plat::Hwnd dialog) {
    BatchDialState& b = *g_batch;
    // Example: with 3 entries, a connection at position 1 stores remaining 1 and position 2, so
    // the next call goes on with the third entry. The stored place is reset below so that it is
    // used once.
    int remaining = b.resumeRemaining;
    if (b.resumeRedials != 0) b.redialsLeft = b.resumeRedials;
    size_t position = b.resumeAt >= 0 ? size_t(b.resumeAt) : 0;
    b.resumeRemaining = b.resumeRedials = 0;
    b.resumeAt = -1;
    ShowRedialsLeft(dialog, b.redialsLeft);
    int16_t result = 0;
    for (;;) {
        // Ends an empty list as well, as 0 done equals 0 entries.
        if (std::count(b.entries.begin(), b.entries.end(), kBatchEntryDone) == std::ptrdiff_t(b.entries.size())) break;
        // A new pass costs one redial. Within a pass remaining falls as position rises, so it
        // reaches 0 just as position passes the last entry. Skipped entries count too, which keeps
        // a batch of unreadable entries finite.
        if (remaining <= 0) {
            if (b.redialsLeft <= 0) break;
            ShowRedialsLeft(dialog, --b.redialsLeft);
            remaining = int(b.entries.size());
            position = 0;
        }
        s->scriptActive = s->scriptStarting = s->scriptStopRequested = 0;
        ShowStatusString(s, kPressEscapeText);
        if (position >= b.entries.size() || !loadEntry(s, b, position)) {
            ++position;
            --remaining;
            continue;
        }
        ShowDialTarget(s, dialog);
        s->estimatedSeconds = 0;
        SetLamp(s, Lamp::OH, true);
        ShowProgressStatus(s, kDialingText);
        if (s->activeSessionCommand != 0)
            std::snprintf(s->pendingScript, sizeof s->pendingScript, "%s", s->currentEntry.logonScript);
        else
            s->pendingScript[0] = '\0';
        const bool skipInit = s->preferences.quickInit && !s->modemInitPending;
        // Stays fatal when StartSession fails, so the test after the hang-up cannot take that
        // attempt for a connection.
        int16_t dialled = kStepFatal;
        if (StartSession(s, skipInit, true) == 0) {
            if (s->CarrierType == 0) s->carrierWatch = 0;
            dialled = DialOnce(s);
            if (!s->abortRequested && dialled == kStepCompleted) {
                if (s->preferences.returnFromIconic && plat::isIconic(s->mainWindow))
                    plat::showWindow(s->mainWindow, plat::ShowCommand::Restore);
                b.resumeRedials = b.redialsLeft;
                b.resumeRemaining = int16_t(remaining - 1);
                b.resumeAt = int(position + 1);
                // An entry that connected is left out of later passes, unless the batch loops
                // forever.
                if (!b.loopForever) b.entries[position] = kBatchEntryDone;
                result = 1;
                break;
            }
            s->estimatedSeconds = -1;
            ShowTimeLeft(s, dialog, 0);
        }
        hangUpAttempt(s); // a start that failed is ended too: it stays marked started
        if (dialled == kStepCompleted) break; // connected while cancelled: now hung up
        ShowProgressStatus(s, 0);
        SetLamp(s, Lamp::OH, false);
        if (stopAsked(s)) break;
        // Pauses only when another attempt may follow: on the last entry of the last pass
        // remaining is 1 and redialsLeft is 0, so the batch ends without the wait.
        if ((remaining > 1 || b.redialsLeft > 0) && s->preferences.pauseSeconds != 0) {
            s->estimatedSeconds = s->preferences.pauseSeconds;
            WaitTicks(s, s->preferences.pauseSeconds);
            s->estimatedSeconds = -1;
            if (stopAsked(s)) break;
        }
        ++position;
        --remaining;
    }
    FlushModemLine(s);
    return result;
}

} // namespace

void RunBatch(Session* s, BatchDialState& state) {
    g_batch = &state;
    s->abortRequested = 0;
    s->batchDialActive = 1;
    for (;;) {
        s->commandBusy = 1;
        RefreshToolBar(s);
        if (RunBatchProgressDialog(s, dialTheBatch) != 1) break;
        s->commandBusy = 0;
        RefreshToolBar(s);
        s->carrierWatchDelay = kCarrierWatchStartSeconds;
        BeginOnline(s);
        RunOnline(s);
        EndOnline(s);
        s->estimatedSeconds = -1;
        s->abortRequested = 0; // the session's end; an exit asked for meanwhile is kept
        EndSession(s);
        if (state.stopOnConnect || stopAsked(s)) break;
        if (s->preferences.pauseSeconds != 0) {
            WaitTicks(s, s->preferences.pauseSeconds);
            s->activeSessionCommand = int16_t(cmd::batchDial);
        }
        // Asked again because a stop may have been requested during the pause.
        if (stopAsked(s)) break;
    }
    s->batchDialActive = 0;
    g_batch = nullptr;
}

void RunBatchDialCommand(plat::Hwnd window) {
    Session* s = SessionOf(window);
    if (QueueBehindLocalMode(s, cmd::batchDial)) return;
    s->activeSessionCommand = int16_t(cmd::batchDial);
    s->nextSessionCommand = 0;
    if (!s->exitRequested) {
        BatchDialState state;
        state.savedEntry = SaveEntry(s);
        state.directoryPath = DirectoryFilePath(s);
        if (RunBatchSelectDialog(s, state) > 0) RunBatch(s, state);
        UseDirectoryRecord(s, state.savedEntry);
    }
    // Reached on an exit request too; the second argument tells whether the port is open.
    FinishSession(s, s->commId != -1);
}
