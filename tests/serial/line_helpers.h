#pragma once
// Far sides for the line kinds: a pair of pseudo-terminals joined by socat (a null-modem
// cable between two serial lines), shell commands whose output a test reads, and looking
// at processes a port started.

#include <string>
#include <sys/types.h>

namespace porttest {

// Two pseudo-terminal lines joined by socat, raw both ways, published as links in the
// test's own directory. socat ends with the object.
class SocatPair {
public:
    SocatPair();
    ~SocatPair();
    bool ready() const { return m_ready; }
    const std::string& first() const { return m_first; }
    const std::string& second() const { return m_second; }

private:
    pid_t m_pid = -1;
    bool m_ready = false;
    std::string m_first, m_second;
};

// Runs command through the shell; its standard output and error, and its exit status.
std::string commandOutput(const std::string& command, int* status = nullptr);

// The command line run as the unprivileged user "nobody" (root passes the checks the
// tests look at).
std::string asNobody(const std::string& command);

// Whether a process with this id exists, a zombie (ended, not yet waited for) too.
bool processExists(pid_t pid);
// Whether it exists and has not ended: an orphan's zombie may wait long for its reaper.
bool processRunning(pid_t pid);

} // namespace porttest
