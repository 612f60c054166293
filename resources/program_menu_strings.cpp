// The status-bar description of every menu command and script button, by command number.
#include "resources/tables.h"

namespace resources {
namespace {

// Each number is the command's own, so a new item in main_menu.cpp needs a row here with the same
// number, and a renumbered command must change in both places as well as in the accelerator table.
// The rows ascend by number while the menu follows its own order: Host, 1552, stands here between
// the session commands 1551 and 1553 but is shown under Settings. Script button k has number 1583
// + k, so button 1 is 1584 and button 10 is 1593; these ten have descriptions although no menu
// item carries them.
constexpr plat::StringResource kStrings[] = {
    {1500, "Edits the dialing directory and selects an entry."},
    {1501, "Prints the screen, the selected text or the whole buffer."},
    {1502, "Chooses the printer and its settings."},
    {1503, "Quits Ostrapine."},
    {1504, "Saves the current settings in the configuration file."},
    {1520, "Copies the selected text to the clipboard."},
    {1521, "Sends the text on the clipboard to the remote computer."},
    {1522, "Clears the terminal buffer."},
    {1523, "Copies the selected text to a file."},
    {1524, "Sends the contents of a file to the remote computer."},
    {1525, "Copies the whole terminal buffer to the clipboard."},
    {1540, "Connects Ostrapine to the remote computer."},
    {1541, "Dials several directory entries in turn."},
    {1542, "Hangs up the modem and ends the session."},
    {1543, "Starts recording the session in a log file."},
    {1544, "Holds or resumes the session log."},
    {1545, "Closes the session log."},
    {1546, "Sends a file to the remote computer."},
    {1547, "Receives a file from the remote computer."},
    {1548, "Waits for a remote computer to call."},
    {1549, "Opens the port for a direct connection."},
    {1550, "Ends the local connection and closes the port."},
    {1551, "Lets remote callers log on to Ostrapine."},
    {1552, "Sets the host mode options and the users file."},
    {1553, "Sends the initialization commands to the modem."},
    {1560, "Sets the texts of the function keys."},
    {1561, "Selects the modem and its settings."},
    {1562, "Sets the directories for the directory, log, script and transfer files."},
    {1563, "Sets the dialing and general preferences."},
    {1564, "Sets the port, its speed and its line settings."},
    {1565, "Sets the title, number and protocol of the session."},
    {1566, "Assigns scripts to the script buttons."},
    {1567, "Chooses the buttons of the tool bar."},
    {1568, "Sets the terminal type, screen, font and colors."},
    {1569, "Shows or hides the status, tool, lights and function key bars."},
    {1580, "Records the session in a script file."},
    {1581, "Pauses the script recording."},
    {1582, "Stops the script recording."},
    {1583, "Starts the script editor."},
    {1584, "Runs the script of script button 1."},
    {1585, "Runs the script of script button 2."},
    {1586, "Runs the script of script button 3."},
    {1587, "Runs the script of script button 4."},
    {1588, "Runs the script of script button 5."},
    {1589, "Runs the script of script button 6."},
    {1590, "Runs the script of script button 7."},
    {1591, "Runs the script of script button 8."},
    {1592, "Runs the script of script button 9."},
    {1593, "Runs the script of script button 10."},
    {1600, "Shows the index of the help topics."},
    {1601, "Shows help on the keyboard."},
    {1602, "Shows help on the commands."},
    {1604, "Shows how to use help."},
    {1605, "Shows information about Ostrapine."},
    {1615, "Sends a break signal on the line."},
};

} // namespace

// The array has static storage, so the returned view outlives the call and copies nothing. Its
// length comes from the initialiser, which lets rows be added without touching this function.
// registerProgram() passes the view to the platform during static initialisation; that works
// because the rows are constant-initialised and so are ready before any such code runs.
std::span<const plat::StringResource> programMenuStrings() { return kStrings; }

} // namespace resources
