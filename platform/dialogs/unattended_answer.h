#pragma once
// How a message box or dialog that nobody answers is written to standard error. Private
// to platform/.

#include <string>

namespace plat {

// "name: caption: shown -> answer" as one line on standard error.
void printUnattendedAnswer(const std::string& caption, const std::string& shown, const std::string& answer);

// A button's or label's text as it reads: "&" marks left out, "&&" one "&".
std::string labelText(const std::string& label);

} // namespace plat
