/*
 * Writes a running transfer's figures into its dialog, and reports the outcome in the status bar
 * and file errors in a message box. Numbers and the protocol's name are formatted in local buffers
 * and go through ShowTransferText, whose test for an open dialog covers them as well.
 */
#include "transfer/progress.h"

#include "comm/engine/rates.h"
#include "common/program_messages.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/queue.h"
#include "platform/resources.h"
#include "platform/types.h"
#include "transfer/progress_bar.h"

#include <cstdio>
#include <cstring>

// "Filename:" shows the bare name, whatever path the protocol holds.
void ShowTransferText(Session* s, unsigned field, const char* text) {
    if (s->progressDialog == plat::Hwnd::None) return;
    // "/tmp/a.txt" is shown as "a.txt"; the other fields keep their slashes.
    const char* slash = field == kFieldFileName ? std::strrchr(text, '/') : nullptr;
    plat::setDlgItemText(s->progressDialog, field, slash ? slash + 1 : text);
}

void ShowTransferNumber(Session* s, unsigned field, int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%ld", long(value));
    ShowTransferText(s, field, text);
}

void ShowProtocolText(Session* s) {
    char text[25];
    // The string number is the base plus the protocol: protocol 2 loads 4012.
    plat::loadString(plat::kProgramInstance, uint16_t(kProtocolTextBase + s->protocol), text, sizeof text);
    ShowTransferText(s, kFieldProtocol, text);
}

void ShowTransferProgress(Session* s, int32_t bytesDone) {
    ShowTransferNumber(s, kFieldBytes, bytesDone);
    s->estimatedSeconds = EstimateSecondsRemaining(s, bytesDone);
    ShowCharsPerSecond(s, bytesDone);
    AdvanceTransferProgress(s, s->transferFileSize, bytesDone);
}

void PostTransferOutcome(Session* s, bool successful) {
    if (s->statusBar == plat::Hwnd::None) return;
    const uint16_t text = successful ? kTextTransferSuccessful : kTextTransferUnsuccessful;
    // The low word carries the program instance and the high word the number of the text to show.
    plat::sendMessage(s->statusBar, um::showString, 0,
                      plat::LParam(plat::makeLong(uint16_t(plat::kProgramInstance), text)));
}

void ShowFileError(Session* s, const char* text, const char* caption) {
    plat::messageBox(s->terminalWindow, text, caption, plat::mb::ok | plat::mb::iconInformation);
}
