// The "exec:COMMAND" kind: a program with a pseudo-terminal as its terminal, as if it sat at
// the other end of the line. It gets what a login terminal gives: the usual line modes and
// control characters, TERM from the terminal type, the terminal's size (and a SIGWINCH on
// every change), and a session of its own with the pseudo-terminal as controlling terminal.
// Our end, the master, passes every byte unchanged.

#include "platform/comm.h"
#include "platform/serial/link_factory.h"
#include "platform/serial/program_ending.h"
#include "platform/serial/pty_pair.h"
#include "platform/serial/stream_link.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace plat::serial {

namespace {

// A login terminal's modes: lines are edited and echoed, Ctrl-C interrupts, Ctrl-Z stops,
// Ctrl-S/Ctrl-Q pause and resume output, Enter ends a line and output lines end in CR LF.
void setLoginModes(int terminal) {
    termios t{};
    if (tcgetattr(terminal, &t) != 0) return;
    t.c_iflag = BRKINT | ICRNL | IXON | IMAXBEL;
    t.c_oflag = OPOST | ONLCR;
    t.c_cflag = CS8 | CREAD | HUPCL;
    t.c_lflag = ISIG | ICANON | IEXTEN | ECHO | ECHOE | ECHOK | ECHOCTL | ECHOKE;
    std::memset(t.c_cc, 0, sizeof t.c_cc);
    t.c_cc[VINTR] = 0x03; // Ctrl-C
    t.c_cc[VQUIT] = 0x1C; // Ctrl-backslash
    t.c_cc[VERASE] = 0x7F; // DEL
    t.c_cc[VKILL] = 0x15; // Ctrl-U
    t.c_cc[VEOF] = 0x04; // Ctrl-D
    t.c_cc[VSTART] = 0x11; // Ctrl-Q
    t.c_cc[VSTOP] = 0x13; // Ctrl-S
    t.c_cc[VSUSP] = 0x1A; // Ctrl-Z
    t.c_cc[VREPRINT] = 0x12; // Ctrl-R
    t.c_cc[VWERASE] = 0x17; // Ctrl-W
    t.c_cc[VLNEXT] = 0x16; // Ctrl-V
    t.c_cc[VDISCARD] = 0x0F; // Ctrl-O
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    cfsetspeed(&t, B38400);
    tcsetattr(terminal, TCSANOW, &t);
}

// Set on our end; the kernel tells the program's foreground group (SIGWINCH).
void setWindowSize(int master, const TerminalShape& shape) {
    winsize size{};
    size.ws_row = shape.rows;
    size.ws_col = shape.columns;
    ioctl(master, TIOCSWINSZ, &size);
}

// The terminal-description name for a terminal type.
const char* termName(const std::string& type) {
    if (type == "ANSI") return "ansi";
    if (type == "VT100") return "vt100";
    return "dumb";
}

// Our environment with TERM for the terminal; LINES and COLUMNS go, so that the size the
// terminal reports (and its changes) count.
std::vector<std::string> programEnvironment(const TerminalShape& shape) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.starts_with("TERM=") || entry.starts_with("LINES=") || entry.starts_with("COLUMNS=")) continue;
        env.push_back(entry);
    }
    env.push_back(std::string("TERM=") + termName(shape.type));
    return env;
}

// A command of plain words is run as it stands, so that a program that cannot be started
// fails the open; anything else is shell syntax and goes to the shell.
std::vector<std::string> programArguments(const std::string& command) {
    const bool plainWords = command.find_first_not_of("abcdefghijklmnopqrstuvwxyz"
                                                      "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                      "0123456789 -_./,:+@%") == std::string::npos;
    if (!plainWords) return {"/bin/sh", "-c", command};
    std::vector<std::string> words;
    size_t start = 0;
    while ((start = command.find_first_not_of(' ', start)) != std::string::npos) {
        const size_t end = command.find(' ', start);
        words.push_back(command.substr(start, end - start));
        start = end;
    }
    return words;
}

std::vector<char*> pointersTo(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Starts the program as the leader of a new session whose controlling terminal is the
// pseudo-terminal (opened without O_NOCTTY after setsid), with every signal at its default
// and none blocked. 0, or the errno why it could not be started.
int spawnOnTerminal(const std::string& command, const std::string& terminal, const TerminalShape& shape, pid_t& pid) {
    std::vector<std::string> arguments = programArguments(command);
    if (arguments.empty()) return ENOENT;
    std::vector<std::string> environment = programEnvironment(shape);
    std::vector<char*> argv = pointersTo(arguments);
    std::vector<char*> envp = pointersTo(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, terminal.c_str(), O_RDWR, 0);
    posix_spawn_file_actions_adddup2(&actions, 0, 1);
    posix_spawn_file_actions_adddup2(&actions, 0, 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    const int error = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error;
}

// The program's line: a stream whose size changes reach the program, and whose end ends
// the program's whole group.
class ExecLink : public StreamLink {
public:
    ExecLink(int master, pid_t program)
        : StreamLink(master, false, [program] { endProgramGroup(program); }), m_master(master) {}

    void setTerminal(const TerminalShape& shape) override { setWindowSize(m_master, shape); }

private:
    int m_master; // owned by the stream
};

} // namespace

OpenResult openExecLink(const std::string& command) {
    PtyPair pair;
    if (!openPtyPair(pair)) return openFailure("cannot create a pseudo-terminal", errno);
    const int terminal = ::open(pair.slavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal < 0) {
        const int error = errno;
        ::close(pair.master);
        return openFailure("cannot open " + pair.slavePath, error);
    }
    const TerminalShape& shape = currentTerminalShape();
    setLoginModes(terminal);
    setWindowSize(pair.master, shape);
    pid_t pid = -1;
    const int error = spawnOnTerminal(command, pair.slavePath, shape, pid);
    ::close(terminal); // the program holds it now: when the program ends, our end hangs up
    if (error != 0) {
        ::close(pair.master);
        return openFailure("cannot start " + command, error);
    }
    OpenResult r;
    r.link = std::make_unique<ExecLink>(pair.master, pid);
    return r;
}

} // namespace plat::serial
