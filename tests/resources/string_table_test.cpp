// The string tables of both modules, looked up by number as the windows and dialogs do.
#include "kit/library_strings.h"
#include "platform/resources.h"
#include "resources/tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace {

using plat::kLibraryInstance;
using plat::kProgramInstance;

// Looks one text up and returns it as a string. The reported length must equal the count of
// characters before the terminator, so each lookup made through here also checks the return value.
// It relies on loadString ending the buffer even when the number has no text; such a number then
// comes back as "", which the tests below compare against.
std::string load(plat::HInstance module, unsigned id) {
    // Twice the 256 bytes that EveryEntryIsFoundByItsNumber allows a text with its terminator, so
    // no table text is cut here.
    char buffer[512];
    const int length = plat::loadString(module, id, buffer, sizeof buffer);
    // An EXPECT, because the fatal ASSERT macros return without a value and do not compile in a
    // function that returns a string.
    EXPECT_EQ(length, int(std::string(buffer).size()));
    return buffer;
}

// A number and the exact text it must give, with blanks and line breaks counted: 6000 has four
// leading blanks before COM1.
struct Text {
    unsigned id;
    const char* text;
};

// A sample from every range the program uses, including formats, line breaks and blanks.
constexpr Text kProgramTexts[] = {
    {948, "Initializing Modem..."},
    {950, "Dialing..."},
    {1540, "Connects Ostrapine to the remote computer."},
    {2502, "00-00 HRS."},
    {2504, "COM1:19200,N,8,1"},
    {2507, "Running"},
    {2510, "Opened"},
    {2512, "Holding"},
    {2514, "Send Path"},
    {2522, "Directory Path"},
    {2524, "OSTRA.HLP"},
    {2526, "Copy To..."},
    {2538, "Receive File..."},
    {2540, "Windows"},
    {2542, "Com Port"},
    {2558, "Other"},
    {2559, "Save"},
    {2564, "OSTRA.INI"},
    {2568, "Select Script File..."},
    {2570, "File already exists.  Replace file?"},
    {2576, "%s does not exist.  Add record to file?"},
    {2580, "%s has been changed.  Update record?"},
    {2582, "Press Escape to cancel."},
    {2584, "Closed"},
    {2586, "Recording"},
    {2588, "Stopped"},
    {2590, "Print queue closed."},
    {2593, "Host"},
    {2594, "Version"},
    {2602, "Function Keys 10-12"},
    {2604, "Select Host File..."},
    {2607, "Kermit"},
    {2610, "Editor"},
    {2613, "VT100DBksp"},
    {2617, "UseAnsiScrSz"},
    {2620, "ModemReset"},
    {4010, "ASCII"},
    {4016, "YModem G"},
    {4018, "Kermit"},
    {4020, "ANSI"},
    {4022, "TTY"},
    {5000, "Invalid Redial value entered.  Valid Redial range is from 0 to 999."},
    {5014, "Invalid Title entered.  Titles cannot contain the tilde '~' character."},
    {5016, "Script Editor cannot be found."},
    {5032,
     "Invalid Initialization String entered.  Initialization strings cannot contain AT, DP, DT, E, E0, Q and Z "
     "commands."},
    {5040, "Invalid transmit wait time. Must Be between 0 and 9"},
    {6000, "    COM1"},
    {6003, "    COM4"},
    {6020, "110"},
    {6030, "115200"},
    {20000, "Receive Queue Overflow"},
    {20015, "Unsupported MODE"},
    {20016, "Invalid Device ID"},
    {20027, "Unsupported Baud Rate"},
    {20035, "Carrier Detected, Waiting On Modem"},
    {20048, "Build Comm Error"},
    {20083, "TimeOut Detected"},
    {20088, "File Transfer Unsuccessful"},
    {20100, "Error in ANSI Sequence - Data Lost"},
    {20112, "Sequence Cancelled"},
    {20208, "Warning - Premature EOF Detected"},
    {22000, "Print Handle Already Exists"},
    {22009, "Insufficient Memory"},
    {31000, "Unexpected End of Line"},
    {31026, "Abort Request Accepted\nEnter CANCEL to Resume Script"},
    {31043, "File Transfer Unsuccessful"},
    {31053, "Invalid GoTo/Label Nesting Level"},
};

TEST(StringTable, ProgramTextsByNumber) {
    // A wrong row is reported and the loop goes on, so one run lists all wrong texts.
    for (const Text& t : kProgramTexts) {
        SCOPED_TRACE(t.id);
        // The left side is a std::string, so the characters are compared and not the pointers.
        EXPECT_EQ(load(kProgramInstance, t.id), t.text);
    }
}

// Every number of a contiguous range has a text.
TEST(StringTable, ProgramRangesAreComplete) {
    // Both ends belong to the range. A step of 2 is for ranges checked on even numbers, and it
    // must not be 0 or the loop below would not end.
    struct Range {
        unsigned first, last, step;
    };
    // For example {2514, 2522, 2} looks up 2514, 2516, 2518, 2520 and 2522. Nothing is claimed
    // about the numbers stepped over; here a text need only be non-empty, while its wording is
    // checked by the sample above.
    constexpr Range kRanges[] = {
        {948, 950, 1},     {2514, 2522, 2},   {2540, 2558, 2},   {2596, 2602, 2},   {2605, 2607, 1},
        {2610, 2620, 1},   {2570, 2590, 2},   {4010, 4018, 1},   {4020, 4022, 1},   {5000, 5024, 2},
        {5028, 5036, 2},   {6000, 6003, 1},   {6020, 6030, 1},   {20000, 20027, 1}, {20032, 20037, 1},
        {20080, 20088, 1}, {20200, 20208, 1}, {22005, 22009, 1}, {31000, 31053, 1}, {1584, 1593, 1},
    };
    for (const Range& r : kRanges) {
        for (unsigned id = r.first; id <= r.last; id += r.step) {
            SCOPED_TRACE(id);
            EXPECT_FALSE(load(kProgramInstance, id).empty());
        }
    }
}

// Reporting these numbers clears the field, so they must stay without text; the list of
// speeds ends where the texts end.
TEST(StringTable, NumbersWithoutTextAnswerEmpty) {
    // Several of these sit right beside a range that has texts: 20038 follows 20037, 22004 and
    // 22010 enclose 22005 to 22009, 6004 follows 6003 and 6031 follows 6030. 100000 does not fit
    // in 16 bits and would turn into 34464 if the number were narrowed.
    for (unsigned id : {0u, 1u, 20038u, 21067u, 22010u, 22004u, 6004u, 6031u, 1603u, 65535u, 100000u}) {
        SCOPED_TRACE(id);
        // Filled beforehand, so an empty string afterwards proves that the call itself wrote the
        // terminator.
        char buffer[8] = "xxxxxxx";
        EXPECT_EQ(plat::loadString(kProgramInstance, id, buffer, sizeof buffer), 0);
        EXPECT_EQ(buffer[0], '\0');
    }
}

TEST(StringTable, CutToTheBufferSize) {
    // The size is the room the call is told about, terminator included; the length is the result
    // it must return, which counts the characters copied without the terminator.
    struct Case {
        int size;
        int length;
        const char* text;
    };
    // 20035 is "Carrier Detected, Waiting On Modem" (34 characters).
    constexpr Case kCases[] = {
        {1, 0, ""},
        {2, 1, "C"},
        {25, 24, "Carrier Detected, Waitin"},
        {34, 33, "Carrier Detected, Waiting On Mode"},
        {35, 34, "Carrier Detected, Waiting On Modem"},
        {80, 34, "Carrier Detected, Waiting On Modem"},
    };
    // The length is the smaller of size - 1 and 34. With size 34 there is room for 33 characters
    // and the last "m" is lost; 35 is the first size that holds the whole text, and 80 changes
    // nothing more.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.size);
        // Must stay larger than the largest size in the table, 80, since the byte at
        // buffer[c.size] is read below.
        char buffer[100];
        // No zero byte is left in the buffer, so EXPECT_STREQ finds an end at the right place only
        // if the call put it there.
        std::fill(std::begin(buffer), std::end(buffer), '#');
        EXPECT_EQ(plat::loadString(kProgramInstance, 20035, buffer, c.size), c.length);
        EXPECT_STREQ(buffer, c.text);
        // The first byte beyond the stated size must still hold the filling; a terminator placed
        // one too far would show here.
        EXPECT_EQ(buffer[c.size], '#') << "wrote past the buffer";
    }
}

// With a size of zero or less there is no place even for a terminator, so the old contents must
// survive. That differs from a number without text, which empties the buffer.
TEST(StringTable, NoRoomWritesNothing) {
    char buffer[4] = "abc";
    EXPECT_EQ(plat::loadString(kProgramInstance, 950, buffer, 0), 0);
    // The size is signed; taken as an unsigned number, -5 would become a huge amount of room.
    EXPECT_EQ(plat::loadString(kProgramInstance, 950, buffer, -5), 0);
    EXPECT_STREQ(buffer, "abc");
    // A null buffer answers 0 even though the size claims ten bytes and 950 does have a text.
    EXPECT_EQ(plat::loadString(kProgramInstance, 950, nullptr, 10), 0);
}

// Both modules use small numbers of their own: the library's lamps 1..12 are not the program's.
TEST(StringTable, LookupsArePerModule) {
    // In the order of their numbers: lamp 1 is at index 0, so the loop looks up lamp - 1.
    constexpr std::array<const char*, 12> kLamps = {"IM", "HS", "AA", "CD", "OH", "RD",
                                                    "SD", "TR", "MR", "RI", "CS", "RS"};
    for (unsigned lamp = 1; lamp <= kLamps.size(); ++lamp) {
        SCOPED_TRACE(lamp);
        EXPECT_EQ(load(kLibraryInstance, lamp), kLamps[lamp - 1]);
        // The same number asked of the program must be empty, which fails if the lookup ignores
        // the module or falls back to the other one.
        EXPECT_EQ(load(kProgramInstance, lamp), "");
    }
    // 950 is "Dialing..." in the program and unknown to the library, and 13 is one past the last
    // lamp. A module handle that stands for neither module gives an empty text as well.
    EXPECT_EQ(load(kLibraryInstance, 950), "");
    EXPECT_EQ(load(kLibraryInstance, 13), "");
    EXPECT_EQ(load(plat::HInstance::None, 950), "");
    EXPECT_EQ(load(plat::HInstance{7}, 950), "");
}

// Every entry of every table is found again by its number: the tables are sorted and no
// number appears twice within a module.
TEST(StringTable, EveryEntryIsFoundByItsNumber) {
    // The spans are views of the tables and own no entries.
    struct Module {
        plat::HInstance instance;
        std::vector<std::span<const plat::StringResource>> tables;
    };
    // The program's texts are spread over six tables under one instance. A table added to a module
    // has to be listed here and in the ASCII test below, or its entries go unchecked.
    const Module kModules[] = {
        {kProgramInstance,
         {resources::programStatusStrings(), resources::programMenuStrings(), resources::programListStrings(),
          resources::programFieldErrorStrings(), resources::programErrorStrings(), resources::programScriptStrings()}},
        {kLibraryInstance, {LibraryStrings()}},
    };
    for (const Module& m : kModules) {
        for (auto table : m.tables) {
            for (const plat::StringResource& s : table) {
                SCOPED_TRACE(s.id);
                // Two entries with the same number and different texts cannot both pass, because a
                // lookup gives one answer. An entry out of order fails when a search that expects
                // sorted numbers misses it.
                EXPECT_EQ(load(m.instance, s.id), s.text);
                // At most 255 characters, which with the terminator fill 256 bytes.
                EXPECT_LT(std::string(s.text).size(), 256u) << "longer than any caller's buffer";
            }
        }
    }
}

// Texts are single-byte; none needs more than ASCII, and a UTF-8 sequence typed into a table
// would show as code-page-437 garbage.
TEST(StringTable, TextsAreAsciiWithoutControlsButLineBreaks) {
    for (auto table : {resources::programStatusStrings(), resources::programMenuStrings(),
                       resources::programListStrings(), resources::programFieldErrorStrings(),
                       resources::programErrorStrings(), resources::programScriptStrings(), LibraryStrings()}) {
        for (const plat::StringResource& s : table) {
            for (const char* p = s.text; *p != '\0'; ++p) {
                // Plain char may be signed, and a byte such as 0xC3 would then be negative; as
                // unsigned it is 195.
                const auto c = static_cast<unsigned char>(*p);
                // Accepts 0x20 to 0x7E and the line feed; tabs, carriage returns and 0x7F are
                // refused. The number is printed with the failure since there is no trace here.
                EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << s.id;
            }
        }
    }
}

} // namespace
