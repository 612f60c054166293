// The script engine's messages, shown with the script's file name and line number.
#include "resources/tables.h"

namespace resources {
namespace {

// The numbers run from 31000 to 31053 without a gap, so a row's index is its number minus 31000:
// 31026 is at index 26. Append new messages at 31054 rather than renumbering, since a shifted
// number would pair a reported code with another text. Message 31026 holds a line break and needs
// room for two lines wherever it is shown. The wording of 31043 also appears in the program's
// error table as 20088; the two are separate entries and must be edited separately.
constexpr plat::StringResource kStrings[] = {
    {31000, "Unexpected End of Line"},
    {31001, "Invalid Variable"},
    {31002, "Invalid Variable Type"},
    {31003, "Not a Variable"},
    {31004, "Equals sign expected"},
    {31005, "Invalid Expression"},
    {31006, "Unbalanced Parenthesis"},
    {31007, "Duplicate Variable Name"},
    {31008, "Unknown Error 1"},
    {31009, "Parameter Error"},
    {31010, "Unknown Error 2"},
    {31011, "Missing Conditional Statement"},
    {31012, "Missing Then Statement"},
    {31013, "Missing To Statement"},
    {31014, "For Nested To Deep"},
    {31015, "Statement requires Set Param"},
    {31016, "Invalid Set Parameter"},
    {31017, "Unexpected Next Statement"},
    {31018, "Unexpected IF Statement"},
    {31019, "Invalid Label"},
    {31020, "Undefined Label"},
    {31021, "Command Requires Connection"},
    {31022, "Undefined Statement"},
    {31023, "Unexpected End of File"},
    {31024, "WaitFor Buffer OverFlow"},
    {31025, "Misplaced Keyword"},
    {31026, "Abort Request Accepted\nEnter CANCEL to Resume Script"},
    {31027, "Missing Comma"},
    {31028, "Port Already Connected"},
    {31029, "Dialing Error"},
    {31030, "Undefined Element Detected"},
    {31031, "Com Port Open Error"},
    {31032, "Log Not Held"},
    {31033, "Log Already Held"},
    {31034, "Log File Create Error"},
    {31035, "Log File Already Exists"},
    {31036, "Missing File Name"},
    {31037, "Protocol Selection Error"},
    {31038, "File Open Error"},
    {31039, "File Exists Already"},
    {31040, "File Name Illegal"},
    {31041, "Auto Answer Problem"},
    {31042, "Modem Connect Problem"},
    {31043, "File Transfer Unsuccessful"},
    {31044, "Misplaced Built-In Function"},
    {31045, "Invalid Built-In Function"},
    {31046, "While Nested To Deep"},
    {31047, "Unexpected While End"},
    {31048, "Unexpected Exit Statement"},
    {31049, "Invalid Function Structure"},
    {31050, "Unbalanced IF/ENDIF Statements"},
    {31051, "Unbalanced WHILE/WEND Statements"},
    {31052, "Unbalanced FOR/NEXT Statements"},
    {31053, "Invalid GoTo/Label Nesting Level"},
};

} // namespace

// Only a view of the constant array is handed out, and the size follows the rows. The numbers lie
// well above those of the program's error table, which end at 22009.
std::span<const plat::StringResource> programScriptStrings() { return kStrings; }

} // namespace resources
