#pragma once
// The library's exported utilities: strings and memory, the checks of dialog input,
// directories, the configuration scanner, clock texts, the error box, radio groups, text
// widths, the internal-error notice and the warning beep. The program includes this header
// and terminal_api.h, nothing else of kit/.

#include "common/kit_api.h"
#include "platform/types.h"

#include <cstddef>
#include <cstdint>
#include <span>

struct Session;

// Strings, numbers and memory.

// The first c in text, or text's terminating NUL; never null.
OSTRAKIT_API char* LSTRCHR(const char* text, char c);
// The leading digits as a number (no sign), in 16 and in 32 bits.
OSTRAKIT_API int16_t LATOI(const char* text);
OSTRAKIT_API int32_t LATOL(const char* text);
// Every character up to the NUL taken as a digit, unchecked.
OSTRAKIT_API int16_t LATOI2(const char* text);
OSTRAKIT_API void* LMEMCPY(void* destination, const void* source, size_t count);
OSTRAKIT_API void* LMEMMOVE(void* destination, const void* source, size_t count);
OSTRAKIT_API void* LMEMSET(void* destination, int byte, size_t count);
// 1 when the count bytes are equal (and for a count of 0 or less), else 0.
OSTRAKIT_API int16_t LMEMCMP(const void* first, const void* second, int32_t count);
// The file part of path: after its last slash, or the whole path.
OSTRAKIT_API char* GETFILENAME(char* path);
// Ends path after its last slash (which stays); null when it has none.
OSTRAKIT_API char* GETPATHNAME(char* path);

// Checks of what the user types into dialogs; each answers 1 for valid input, 0 otherwise.

OSTRAKIT_API int16_t ISVALIDNUMBER(int16_t value, int16_t translated, int16_t lowest, int16_t highest);
OSTRAKIT_API int16_t ISVALIDFUNCTIONKEY(const char* text);
OSTRAKIT_API int16_t ISVALIDTITLE(const char* text);
OSTRAKIT_API int16_t ISVALIDPHONE(const char* text);
OSTRAKIT_API int16_t ISVALIDINITSTRING(const char* text);
// An absolute path; a trailing slash is removed, the directory made current or created.
OSTRAKIT_API int16_t ISVALIDPATH(char* path);
// An 8.3 name whose extension begins with extension; a name without a dot gets "." and
// the extension appended, so name needs room for 10 + strlen(extension) bytes.
OSTRAKIT_API int16_t ISVALIDFILENAME(char* name, const char* extension);

// Directories: each strips one trailing slash (but not from "/") and answers 0 on success
// or the system's error number.

OSTRAKIT_API int16_t CHGDIR(char* path);
OSTRAKIT_API int16_t MKDIR(char* path);
OSTRAKIT_API int16_t RMDIR(char* path);

// The scanner of configuration values. Fields are separated by the characters that follow
// their conversions in the format: "%d" and "%u" (16 bits), "%l" (32 bits), "%b" (8 bits,
// every character taken as a digit) and "%s" (text, cut to its target's width less one).
// Each target names its width, so no field can run past it. A number that ends the format
// ends at a comma as well.

struct ScanTarget {
    enum class Kind : uint8_t { Bits8, Bits16, Bits32, Text };
    Kind kind;
    void* field;
    size_t width; // bytes of a text target, terminator included
};

inline ScanTarget ScanInto(int16_t& f) { return {ScanTarget::Kind::Bits16, &f, 0}; }
inline ScanTarget ScanInto(uint16_t& f) { return {ScanTarget::Kind::Bits16, &f, 0}; }
inline ScanTarget ScanInto(int32_t& f) { return {ScanTarget::Kind::Bits32, &f, 0}; }
inline ScanTarget ScanInto(uint32_t& f) { return {ScanTarget::Kind::Bits32, &f, 0}; }
inline ScanTarget ScanInto(uint8_t& f) { return {ScanTarget::Kind::Bits8, &f, 0}; }
template <size_t N>
ScanTarget ScanInto(char (&f)[N]) {
    return {ScanTarget::Kind::Text, f, N};
}
inline ScanTarget ScanText(char* f, size_t width) { return {ScanTarget::Kind::Text, f, width}; }

// Targets the input does not reach are left as they are; a conversion whose target has
// another width stores nothing. Answers 1. Exported under the library's name for it,
// _WSSCANF, which is no name C++ code may declare.
OSTRAKIT_API int16_t ScanFields(const char* input, const char* format,
                                std::span<const ScanTarget> targets) __asm__("_WSSCANF");

template <class... Fields>
int16_t ScanFields(const char* input, const char* format, Fields&... fields) {
    const ScanTarget targets[] = {ScanInto(fields)...};
    return ScanFields(input, format, std::span<const ScanTarget>(targets));
}

// Clock and duration texts, after the platform's international time settings.

struct TimeOfDay {
    int16_t hour;
    int16_t minute;
    int16_t second;
};

struct DateRecord {
    int16_t month;
    int16_t day;
    int16_t year;
    int16_t dayOfWeek; // 0 = Sunday
};

// Every output below needs at most 16 bytes.
inline constexpr int kTimeTextSize = 16;

OSTRAKIT_API int16_t SETINTL(Session* session);
OSTRAKIT_API int16_t GETTIME(TimeOfDay* time);
OSTRAKIT_API int16_t GETDATE(DateRecord* date);
OSTRAKIT_API int32_t CONVERTTIMETOLONG(const TimeOfDay* time);
OSTRAKIT_API int16_t SETTIME(Session* session, char* output, int32_t seconds);
OSTRAKIT_API int16_t FORMATCONNECTEDTIME(Session* session, char* output);
OSTRAKIT_API char* FORMATCURRENTTIME(Session* session, char* output);

// The error box: a field-check or failure message shown in the library's dialog 750.

// Runs the error dialog with string stringNumber of instance as its text. Answers 1.
OSTRAKIT_API int16_t ERRORBOX(plat::Hwnd owner, plat::HInstance instance, uint16_t stringNumber);
// The error dialog's procedure: centred on the screen; "Ok" ends it with 1, Esc with 0.
OSTRAKIT_API plat::LResult ERRORDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam lParam);

// Control 500 of the error dialog holds the message.
inline constexpr unsigned kErrorDialogText = 500;

// Position of the first checked button among controls first..last of a radio group; the
// number of buttons when none is checked.
OSTRAKIT_API int16_t GETRADIOBUTTON(plat::Hwnd dialog, unsigned first, unsigned last);

// The sum of the widths of the text's characters in the drawing context's current font.
OSTRAKIT_API int16_t GETSTRINGWIDTH(plat::HDc dc, const char* text);

// "Error <code> Detected / Terminate?": OK ends the program at once with code; Cancel
// answers 0 and the program goes on.
OSTRAKIT_API int16_t MSGNOTIFY(Session* session, uint16_t code);
// Beeps when kind is 1 and the warning beeps are on. Answers 1.
OSTRAKIT_API int16_t GENERATESOUND(Session* session, int16_t kind);
