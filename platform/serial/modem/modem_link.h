#pragma once
// The built-in Hayes-compatible modem as a port kind. In command mode it takes AT command
// lines from the program and answers with result words; a dial of host[:port] (or of a
// number in the phone book) places a call over TCP; calls coming in on the listen port ring
// and are answered by ATA or after S0 rings. Calls both ways speak telnet, or pass the
// bytes untouched over raw TCP. Online, the data passes through
// until the escape (guard time, "+++", guard time) returns to command mode.

#include "platform/descriptor_watch.h"
#include "platform/serial/fd_channel.h"
#include "platform/serial/interval_timer.h"
#include "platform/serial/modem/at_interpreter.h"
#include "platform/serial/port_link.h"

#include <chrono>
#include <memory>
#include <string>

namespace plat::serial {

class ModemLink : public PortLink, private ModemActions {
public:
    // listenHost/listenPort: where calls come in (port 0: the modem does not answer);
    // telnet: calls speak telnet, else raw TCP.
    ModemLink(const std::string& listenHost, int listenPort, bool telnet);
    ~ModemLink() override;

    void startWatching(std::function<void()> wake) override;
    void receive(ByteRing& received) override;
    void send(ByteRing& toSend) override;
    bool hasOwnInput() const override { return !m_toProgram.empty(); }
    size_t bufferedOutput() const override;
    uint8_t modemStatus() const override;
    int16_t apply(const LineSettings& settings) override;
    void setDtr(bool on) override;
    void pauseReading(bool paused) override;
    void discardOutput() override;
    void setTerminal(const TerminalShape& shape) override {
        if (m_call) m_call->setTelnetTerminal(shape);
    }

    // Why answering is not possible ("" when the listener is up).
    const std::string& listenError() const { return m_listenError; }

private:
    using Clock = std::chrono::steady_clock;

    // ModemActions
    std::optional<ResultCode> dial(const std::string& dialString) override;
    std::optional<ResultCode> answer() override;
    void hangUp() override;
    bool goOnline() override;
    std::string identification(int which) override;

    void takeFromProgram(ByteRing& toSend);
    void commandByte(uint8_t c);
    void takeCommandChar(uint8_t c);
    void onlineBytes(const uint8_t* data, size_t count);
    void checkCallState();
    void say(ResultCode code);
    void sayText(const std::string& text);
    void callUp(int fd);

    void onTimer();
    void onIncoming();
    void onDialProgress();
    void stopDialling();
    void stopRinging();
    void updateTimer();
    bool hasTimedWork() const;

    const bool m_telnet;
    ModemRegisters m_registers;
    std::string m_line;
    std::string m_lastLine;
    bool m_lineTooLong = false;
    std::string m_toProgram; // result words and echo for the program
    uint32_t m_lineSpeed = 9600;
    bool m_dtr = true;

    std::unique_ptr<FdChannel> m_call;
    bool m_online = false; // data passes (else command mode, the call may be held)
    bool m_readPaused = false;

    int m_dialFd = -1;
    WatchId m_dialWatch = 0;
    Clock::time_point m_dialDeadline;

    int m_listenFd = -1;
    WatchId m_listenWatch = 0;
    std::string m_listenError;
    int m_ringingFd = -1;
    Clock::time_point m_nextRing;

    int m_escapeCount = 0;
    Clock::time_point m_lastProgramByte;
    Clock::time_point m_escapeDeadline;

    IntervalTimer m_timer;
    std::function<void()> m_wake;
};

} // namespace plat::serial
