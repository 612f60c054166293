// The program's error texts, by the detail code that reports them: serial error bits, open
// errors, line and modem, block protocols, the program itself, ZMODEM and printing.
// 20038, 21067 and 22010 have no text on purpose: reporting them clears the field.
#include "resources/tables.h"

namespace resources {
namespace {

constexpr plat::StringResource kStrings[] = {
    // Serial error bits: 20000 + bit number.
    {20000, "Receive Queue Overflow"},
    {20001, "Receive Overrun Error"},
    {20002, "Receive Parity Error"},
    {20003, "Receive Framing Error"},
    {20004, "Break Detected"},
    {20005, "CTS Timeout"},
    {20006, "DSR Timeout"},
    {20007, "RLSD Timeout"},
    {20008, "Transmit Queue Full"},
    {20009, "Printer Timeout"},
    {20010, "Printer I/O Error"},
    {20011, "Printer Not Selected"},
    {20012, "Printer Out Of Paper"},
    {20013, "Unknown Error1"},
    {20014, "Unknown Error2"},
    {20015, "Unsupported MODE"},
    // Open errors: 20015 - the driver's code (-1 to -12).
    {20016, "Invalid Device ID"},
    {20017, "Device Already Open"},
    {20018, "Device Not Open"},
    {20019, "Unable To Allocate Queues"},
    {20020, "Error in Default Params"},
    {20021, "Unknown Error1"},
    {20022, "Unknown Error2"},
    {20023, "Unknown Error3"},
    {20024, "Unknown Error4"},
    {20025, "Hardware Not Present"},
    {20026, "Invalid Byte Size"},
    {20027, "Unsupported Baud Rate"},
    // Line and modem.
    {20032, "Carrier Lost"},
    {20033, "Data Truncation"},
    {20034, "Timeout Detected"},
    {20035, "Carrier Detected, Waiting On Modem"},
    {20036, "Modem Initialization Error"},
    {20037, "Modem Hangup Error"},
    {20048, "Build Comm Error"},
    // Block protocols and the outcome of a transfer.
    {20080, "Invalid CRC"},
    {20081, "Invalid CheckSum"},
    {20082, "Invalid Packet Number"},
    {20083, "TimeOut Detected"},
    {20084, "Character Invalid"},
    {20085, "Nak Received"},
    {20086, "Invalid Data"},
    {20087, "File Transfer Successful"},
    {20088, "File Transfer Unsuccessful"},
    // The program.
    {20096, "Quit Message Received"},
    {20100, "Error in ANSI Sequence - Data Lost"},
    {20112, "Sequence Cancelled"},
    // ZMODEM.
    {20200, "Invalid Data Header"},
    {20201, "Invalid File Header"},
    {20202, "Processing Error"},
    {20203, "Invalid ZHeader Detected"},
    {20204, "Unable to Process Data"},
    {20205, "Remote Abort Detected"},
    {20206, "File Positioning Error"},
    {20207, "Open Error"},
    {20208, "Warning - Premature EOF Detected"},
    // Printing.
    {22000, "Print Handle Already Exists"},
    {22001, "Print Handle Create Error"},
    {22003, "Print Handle Invalid"},
    {22005, "Print Start Error"},
    {22006, "Print Cancelled by Program"},
    {22007, "Print Cancelled by Spooler"},
    {22008, "Insufficient Disk Space"},
    {22009, "Insufficient Memory"},
};

} // namespace

std::span<const plat::StringResource> programErrorStrings() { return kStrings; }

} // namespace resources
