// CTest runs every test in a process of its own, many at once. Each process gets a program
// directory of its own below the area's, so published pty paths, ports.ini, OSTRA.INI and the
// one-instance lock of one test never meet another's. Removed again when the process ends.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class PrivateHome {
public:
    PrivateHome() {
        const char* area = std::getenv("OSTRA_HOME");
        std::error_code ec;
        const std::filesystem::path base = area ? area : std::filesystem::temp_directory_path(ec);
        std::filesystem::create_directories(base, ec);
        std::string pattern = (base / "run-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            m_path = pattern;
            setenv("OSTRA_HOME", m_path.c_str(), 1);
        }
    }
    ~PrivateHome() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }

private:
    std::string m_path;
};

const PrivateHome g_privateHome;

} // namespace
