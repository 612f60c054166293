#include "dialogs/help.h"

#include "platform/desktop.h"
#include "platform/msgbox.h"
#include "platform/program.h"

#include <cctype>
#include <filesystem>

namespace {

struct HelpTopic {
    unsigned context;
    const char* page;
};

constexpr HelpTopic kTopics[] = {
    {1600, "index.html"},
    {1601, "keyboard.html"},
    {1602, "commands.html"},
    {1604, "using-help.html"},
    {1500, "dialing.html#directory"},
    {1501, "printing.html#print"},
    {1502, "printing.html#printer-setup"},
    {1541, "dialing.html#batch-dial"},
    {1543, "capture.html#log"},
    {1546, "transfers.html#send"},
    {1547, "transfers.html#receive"},
    {1551, "host.html"},
    {1552, "host.html#settings"},
    {1560, "settings.html#function-keys"},
    {1561, "dialing.html#modem"},
    {1562, "settings.html#paths"},
    {1563, "settings.html#preferences"},
    {1564, "ports.html#port-settings"},
    {1565, "dialing.html#session"},
    {1566, "scripts.html#script-buttons"},
    {1567, "settings.html#tools"},
    {1568, "terminal.html#settings"},
    {1569, "settings.html#windows"},
    {1580, "scripts.html#recording"},
    {2120, "scripts.html#logon"},
    {10, "terminal.html#colours"},
    {11, "transfers.html#protocols"},
    {12, "transfers.html#zmodem"},
    {13, "transfers.html#kermit"},
};

constexpr const char* kCaption = "Help";

// A path as the path of a file:// address: every byte but the unreserved ones and "/"
// written as %XX.
std::string FileUrlOf(const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    // Bytes are taken unsigned: a negative char would be outside what isalnum accepts and would
    // make c >> 4 a negative index.
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            url += char(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    return url;
}

bool HoldsManual(const std::filesystem::path& folder) {
    // With an error_code the test answers false for a missing or unreadable folder instead of
    // throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(folder / "index.html", error);
}

} // namespace

std::string HelpTopicOf(unsigned context) {
    for (const HelpTopic& topic : kTopics)
        if (topic.context == context) return topic.page;
    return "index.html";
}

std::string ManualDirectory() {
    namespace fs = std::filesystem;
    // A folder named by the environment is final: without index.html the answer is empty and the
    // other places are not tried.
    if (const char* chosen = plat::programEnvironment("MANUAL")) return HoldsManual(chosen) ? chosen : "";
    const fs::path program = plat::programFileDirectory();
    // The installed manual goes before the source tree's. A program in /usr/bin looks in
    // /usr/share/doc/ostrapine/manual, the ".." being resolved once the index is found.
    for (const fs::path& folder :
         {program / ".." / "share" / "doc" / "ostrapine" / "manual", fs::path(OSTRA_SOURCE_DIR) / "doc" / "manual"})
        if (HoldsManual(folder)) return fs::weakly_canonical(folder).string();
    return "";
}

bool ShowHelp(plat::Hwnd owner, unsigned context) {
    const std::string manual = ManualDirectory();
    if (manual.empty()) {
        plat::messageBox(owner, "The manual is not installed: its pages belong in share/doc/ostrapine/manual.",
                         kCaption, plat::mb::ok | plat::mb::iconExclamation);
        return false;
    }
    const std::string topic = HelpTopicOf(context);
    // The anchor is split off because FileUrlOf would write its # as %23 and make it part of the
    // file name. For "dialing.html#directory" anchor is 12; without one it is npos and substr
    // takes the whole topic.
    const size_t anchor = topic.find('#');
    const std::string url =
        FileUrlOf(manual + "/" + topic.substr(0, anchor)) + (anchor == std::string::npos ? "" : topic.substr(anchor));
    if (plat::showInBrowser(url)) return true;
    plat::messageBox(owner,
                     ("No browser could be started to show the manual. Install xdg-utils and a web browser, "
                      "or open " +
                      url + " yourself.")
                         .c_str(),
                     kCaption, plat::mb::ok | plat::mb::iconExclamation);
    return false;
}
