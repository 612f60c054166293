#pragma once
// What the program asks of the desktop around it: where its own file lies, and showing a
// page in the user's browser.

#include <string>

namespace plat {

// The folder that holds the running program's file ("" when the system will not say).
std::string programFileDirectory();
// Shows url (a file:// address with an optional #anchor) in the desktop's browser: the
// command in the program's BROWSER variable when set, else xdg-open. The browser runs on
// its own; false when it cannot be started.
bool showInBrowser(const std::string& url);

} // namespace plat
