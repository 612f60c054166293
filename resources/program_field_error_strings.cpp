// The program's messages for a dialog field that fails its check.
#include "resources/tables.h"

namespace resources {
namespace {

// Keep the numbers ascending: a new 5026 would go between 5024 and 5028. The limits are plain text
// and follow no constant, so a changed range check needs its message edited too, for instance the
// 12 to 50 rows in 5020. Messages 5032 and 5042 are written as adjacent literals that the compiler
// joins into one string; the blank at the end of the first part keeps the words apart, as in "and
// Z commands."
constexpr plat::StringResource kStrings[] = {
    {5000, "Invalid Redial value entered.  Valid Redial range is from 0 to 999."},
    {5002, "Invalid Pause value entered.  Valid Pause range is from 0 to 120."},
    {5004, "Invalid Timeout value entered.  Valid Timeout range is from 15 to 120."},
    {5006, "Directory file cannot be found or created."},
    {5008, "Script file cannot be found."},
    {5010, "Invalid Path entered."},
    {5012, "Invalid Number entered.  Numbers cannot contain letters or the tilde '~' character."},
    {5014, "Invalid Title entered.  Titles cannot contain the tilde '~' character."},
    {5016, "Script Editor cannot be found."},
    {5018, "Invalid Buffer size entered.  Valid Buffer range is from 50 to 2000."},
    {5020, "Invalid Row size entered.  Valid Row range is from 12 to 50."},
    {5022, "Invalid Column size entered.  Valid Column range is from 40 to 240."},
    {5024, "Invalid file name entered."},
    {5028, "Title entered already exists."},
    {5030, "File to send cannot be found or opened."},
    {5032,
     "Invalid Initialization String entered.  Initialization strings cannot contain AT, DP, DT, E, E0, Q and Z "
     "commands."},
    {5034, "Invalid function key string entered.  Function key strings cannot contain the tilde '~' character."},
    {5036, "User Host file cannot be found or created."},
    {5038, "Invalid Trace Notice size entered.  Valid Trace Notice range is from 0 to 2047 MB."},
    {5040, "Invalid transmit wait time. Must Be between 0 and 9"},
    {5042, "Invalid Line entered.  A line is modem, pty, a device such as /dev/serial/by-id/..., tcp:HOST:PORT, "
           "telnet:HOST:PORT or exec:COMMAND."},
    {5044, "Invalid Access Level entered.  Valid Access Level range is from 1 to 3."},
    {5046, "The users file is full.  It holds at most 712 users."},
    {5048, "User cannot be found in the users file."},
};

} // namespace

// The span takes its length from the array, so a new row needs no count updated. registerProgram()
// registers it under the same instance as the five other string tables, so its numbers should stay
// clear of theirs.
std::span<const plat::StringResource> programFieldErrorStrings() { return kStrings; }

} // namespace resources
