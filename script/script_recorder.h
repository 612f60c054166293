#pragma once
// The script recorder: writes a script that replays the session. Before each line the user
// types it writes a WAITFOR for the end of the text the far side sent last (the prompt),
// then a TRANSMIT of what was typed.

#include "common/session.h"
#include "platform/files.h"

#include <cstdint>
#include <string>

// The longest prompt a recorded WAITFOR waits for, and the longest TRANSMIT.
inline constexpr size_t kLongestRecordedPrompt = 32;
inline constexpr size_t kLongestRecordedLine = 64;

class ScriptRecorder {
public:
    // Creates the file; false when it cannot be.
    bool start(const char* path);
    void stop();
    void togglePause();
    bool paused() const { return m_paused; }

    void received(const uint8_t* data, int count);
    // Characters as the online loop sends them (a CR followed by LF when the terminal
    // sends CR LF: TRANSMIT adds that LF again).
    void typed(const Session* s, const uint8_t* data, int count);

private:
    bool isEcho(char c);
    void writePrompt();
    void flushTyped();
    void writeLine(const std::string& line);

    plat::HFile m_file = plat::kBadFile;
    bool m_paused = false;
    std::string m_prompt; // received since the last TRANSMIT, at most kMatchBufferSize
    std::string m_typed; // typed and not yet written
    std::string m_echo; // what the far side is expected to echo of the typed text
    bool m_echoedCr = false; // the last echo was a CR: its LF may follow
    bool m_edited = false; // the typed text held a backspace
    bool m_lastTypedWasCr = false;
};
