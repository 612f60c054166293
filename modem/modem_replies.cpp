/*
 * Reads the modem's answer to a dial or during the wait for a call, and decides which state
 * follows. WaitForConnect passes over echoes and blank lines and leaves the reply that matters in
 * the caller's buffer. When that is no connection, the caller gives the text to ClassifyResponse,
 * which shows it and sets currentState to wait on, fail or turn answering off.
 */
#include "modem/modem_replies.h"

#include "common/program_messages.h"
#include "modem/connect_speed.h"
#include "modem/modem_states.h"
#include "modem/reply_reader.h"
#include "modem/wait_deadline.h"
#include "platform/dialog.h"
#include "platform/queue.h"
#include "platform/window.h"

#include <cstring>

namespace {

constexpr int16_t kReplyTextLimit = 32; // 31 characters and the terminator
constexpr int16_t kClassifyLimit = 25;
constexpr unsigned kLastErrorField = 56;

constexpr const char* kFailureWords[] = {"NO DIALTONE", "NO DIAL TONE", "NO ANSWER", "NO CARRIER", "ERROR", "BUSY"};

bool isFailureWord(const char* word) {
    for (const char* failure : kFailureWords)
        if (std::strcmp(word, failure) == 0) return true;
    return false;
}

void showStatusText(Session* s, const char* text) {
    if (s->statusBar != plat::Hwnd::None) plat::sendMessage(s->statusBar, um::showText, 0, plat::LParam(text));
}

} // namespace

int16_t WaitForConnect(Session* s, uint8_t* buffer, int16_t maximum, int16_t timeoutSeconds) {
    // One deadline covers all the lines read below, so skipped echoes do not lengthen the wait.
    const WaitDeadline deadline(timeoutSeconds);
    for (;;) {
        const int16_t count = ReadWordLine(s, buffer, maximum, deadline.secondsLeft(), "", false);
        if (count <= 0) {
            FlushModemLine(s);
            return count;
        }
        const char* line = reinterpret_cast<const char*>(buffer);
        char reply[kReplyTextLimit];
        const char* ignored = nullptr;
        // The line is taken apart twice: reply can hold several words, such as "NO CARRIER", while
        // first holds only the leading word and rest points to what follows it.
        ExtractWord(line, reply, kReplyTextLimit, true, &ignored);
        char first[kWordLimit];
        const char* rest = nullptr;
        ExtractWord(line, first, kWordLimit, false, &rest);
        if (std::strcmp(first, "CONNECT") == 0 || std::strcmp(first, "CARRIER") == 0) {
            // The speed must be read before the copy below, which overwrites the line that rest
            // points into.
            const int16_t code = rest != nullptr ? SpeedFromText(rest) : 0;
            std::memcpy(buffer, reply, std::strlen(reply) + 1);
            showStatusText(s, reply);
            // Callers take 0 for "no connection", so a bare "CONNECT" has to answer kSpeedUnknown.
            return code != 0 ? code : kSpeedUnknown;
        }
        if (std::strncmp(first, "AT", 2) == 0) continue; // the echo of a command
        if (reply[0] == '\0') continue;
        std::memcpy(buffer, reply, std::strlen(reply) + 1);
        return 0;
    }
}

int16_t ShowResponse(Session* s, const char* text, int16_t state) {
    // During the answer wait the text goes to the status bar even when a progress dialog is open.
    if (s->progressDialog != plat::Hwnd::None && state != kAnswerWait)
        plat::setDlgItemText(s->progressDialog, kLastErrorField, text);
    else
        showStatusText(s, text);
    return 0;
}

int16_t ClassifyResponse(Session* s, const char* reply, int16_t state) {
    char word[kClassifyLimit];
    const char* rest = nullptr;
    const int16_t length = ExtractWord(reply, word, kClassifyLimit, true, &rest);
    if (std::strcmp(word, "OK") != 0) ShowResponse(s, reply, state);
    const bool answering = state == kAnswerWait;
    int16_t next = state;
    // "BUSY" after a dial leads to kFailState. "NO CARRIER" while answering only means that one
    // caller did not get through, so the state stays kAnswerWait. "RINGING" is no failure word and
    // keeps either wait going; an empty reply ends both.
    if (length == 0 || (isFailureWord(word) && !(answering && std::strcmp(word, "NO CARRIER") == 0))) {
        next = answering ? int16_t(kAnswerOff) : kFailState;
        if (answering) s->abortRequested = 1; // no caller: the session must not go online
    }
    s->currentState = next;
    return kStepJump;
}
