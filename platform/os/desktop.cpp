/*
 * Finds the directory of the running executable through /proc and opens a URL by starting a
 * detached browser command.
 */
#include "platform/desktop.h"

#include "platform/os/spawn_detached.h"
#include "platform/program.h"

#include <filesystem>
#include <iterator>
#include <sstream>

namespace plat {

std::string programFileDirectory() {
    std::error_code error;
    const std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", error);
    // An unreadable link gives an empty string, not an exception.
    return error ? "" : file.parent_path().string();
}

bool showInBrowser(const std::string& url) {
    std::vector<std::string> args{"xdg-open"};
    if (const char* browser = programEnvironment("BROWSER")) {
        std::istringstream words(browser);
        // The variable's words replace xdg-open entirely: "browser --new-tab" becomes two
        // arguments, followed by the URL.
        args.assign(std::istream_iterator<std::string>(words), std::istream_iterator<std::string>());
    }
    args.push_back(url); // one argument, whatever it holds: never read by a shell
    return spawnDetached(std::move(args));
}

} // namespace plat
