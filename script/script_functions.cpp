/*
 * Supplies the functions a script can call inside an expression, with a table tying each name to
 * its result type, argument letters and body. The parser finds a name through FindFunction and
 * keeps its index in the tree; evaluation comes back through FunctionAt to run the body. Bodies
 * take arguments by position and leave the result in r. They check values, not the number or types
 * of arguments, which the parser has matched against the table.
 */
#include "script/script_functions.h"

#include "comm/port_lines.h"
#include "host/users_file.h"
#include "kit/util/util_api.h"
#include "platform/file_search.h"
#include "platform/files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

using Args = std::vector<ScriptValue>;

ScriptError len(Session*, const Args& a, ScriptValue& r) {
    r = ScriptValue::of(int32_t(a[0].text.size()));
    return kScriptOk;
}

ScriptError left(Session*, const Args& a, ScriptValue& r) {
    if (a[1].number < 0) return kParameterError;
    // substr stops at the end of the text, so LEFT$("abc", 10) is "abc".
    r = ScriptValue::of(a[0].text.substr(0, size_t(a[1].number)));
    return kScriptOk;
}

ScriptError right(Session*, const Args& a, ScriptValue& r) {
    if (a[1].number < 0) return kParameterError;
    // Without this limit the unsigned subtraction below would wrap and substr would throw.
    // RIGHT$("abcde", 2) starts at 3 and gives "de".
    const size_t n = std::min(size_t(a[1].number), a[0].text.size());
    r = ScriptValue::of(a[0].text.substr(a[0].text.size() - n));
    return kScriptOk;
}

ScriptError mid(Session*, const Args& a, ScriptValue& r) {
    if (a[1].number < 1 || a[2].number < 0) return kParameterError;
    // Scripts count characters from 1: MID$("abcde", 2, 3) starts at index 1 and gives "bcd". A
    // start beyond the text gives an empty string, where substr could throw.
    const size_t start = size_t(a[1].number) - 1;
    r = ScriptValue::of(start < a[0].text.size() ? a[0].text.substr(start, size_t(a[2].number)) : std::string());
    return kScriptOk;
}

ScriptError upper(Session*, const Args& a, ScriptValue& r) {
    std::string t = a[0].text;
    // The cast matters because toupper is undefined for negative values, which a plain char above
    // 127 can have.
    for (char& c : t) c = char(std::toupper(static_cast<unsigned char>(c)));
    r = ScriptValue::of(std::move(t));
    return kScriptOk;
}

ScriptError lower(Session*, const Args& a, ScriptValue& r) {
    std::string t = a[0].text;
    for (char& c : t) c = char(std::tolower(static_cast<unsigned char>(c)));
    r = ScriptValue::of(std::move(t));
    return kScriptOk;
}

ScriptError trim(Session*, const Args& a, ScriptValue& r) {
    const std::string& t = a[0].text;
    const size_t first = t.find_first_not_of(" \t");
    // Once a first non-blank exists, a last one does too, so the length cannot go wrong: " ab "
    // has them at 1 and 2, a length of 2.
    r = ScriptValue::of(first == std::string::npos ? std::string()
                                                   : t.substr(first, t.find_last_not_of(" \t") - first + 1));
    return kScriptOk;
}

ScriptError str(Session*, const Args& a, ScriptValue& r) {
    r = ScriptValue::of(std::to_string(a[0].number));
    return kScriptOk;
}

// Leading blanks, a sign and digits; 0 when there are none.
ScriptError val(Session*, const Args& a, ScriptValue& r) {
    const std::string& t = a[0].text;
    size_t i = t.find_first_not_of(" \t");
    if (i == std::string::npos) i = t.size();
    const bool negative = i < t.size() && t[i] == '-';
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    // Capping after each digit keeps n from overflowing however long the text is, so "99999999999"
    // gives 2147483647. The scan stops at the first other character: " -12x" gives -12.
    int64_t n = 0;
    for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i)
        n = std::min<int64_t>(n * 10 + (t[i] - '0'), INT32_MAX);
    r = ScriptValue::of(int32_t(negative ? -n : n));
    return kScriptOk;
}

ScriptError chr(Session*, const Args& a, ScriptValue& r) {
    if (a[0].number < 0 || a[0].number > 255) return kParameterError;
    // The count of 1 makes CHR$(0) a string of length one holding a zero byte.
    r = ScriptValue::of(std::string(1, char(a[0].number)));
    return kScriptOk;
}

ScriptError asc(Session*, const Args& a, ScriptValue& r) {
    if (a[0].text.empty()) return kParameterError;
    // Going through unsigned char gives 0 to 255, so ASC undoes CHR$ over its whole range.
    r = ScriptValue::of(int32_t(static_cast<unsigned char>(a[0].text[0])));
    return kScriptOk;
}

ScriptError timeText(Session*, const Args&, ScriptValue& r) {
    TimeOfDay now{};
    GETTIME(&now);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    r = ScriptValue::of(std::string(text));
    return kScriptOk;
}

ScriptError dateText(Session*, const Args&, ScriptValue& r) {
    DateRecord today{};
    GETDATE(&today);
    char text[32];
    // With the year first and zero padding, comparing two of these strings also orders the dates.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", today.year, today.month, today.day);
    r = ScriptValue::of(std::string(text));
    return kScriptOk;
}

ScriptError connected(Session* s, const Args&, ScriptValue& r) {
    // With commId at -1 the answer is 0 at once; IsCarrierOn is asked only when carrierPresent is
    // not set.
    r = ScriptValue::of(int32_t(s->commId != -1 && (s->carrierPresent || IsCarrierOn(s)) ? 1 : 0));
    return kScriptOk;
}

ScriptError exists(Session*, const Args& a, ScriptValue& r) {
    plat::OpenFileInfo info;
    r = ScriptValue::of(int32_t(!a[0].text.empty() && plat::openFile(a[0].text.c_str(), info, plat::of::exist) >= 0));
    return kScriptOk;
}

// The size in bytes, -1 when the file cannot be opened.
ScriptError fileSize(Session*, const Args& a, ScriptValue& r) {
    const plat::HFile f = a[0].text.empty() ? plat::kBadFile : plat::lopen(a[0].text.c_str(), plat::FileAccess::Read);
    // Seeking to the end yields the size, and the handle is closed again below.
    r = ScriptValue::of(int32_t(f == plat::kBadFile ? -1 : plat::llseek(f, 0, plat::SeekFrom::End)));
    if (f != plat::kBadFile) plat::lclose(f);
    return kScriptOk;
}

ScriptError files(Session*, const Args& a, ScriptValue& r) {
    if (a[1].number < 1) return kParameterError;
    // The search is repeated on each call, so a script can count up from 1 until it gets an empty
    // string. With two matches, number 3 is empty. Files that come or go between calls can shift
    // the numbering.
    const std::vector<std::string> names = plat::matchingFiles(a[0].text);
    r = ScriptValue::of(size_t(a[1].number) <= names.size() ? names[size_t(a[1].number) - 1] : std::string());
    return kScriptOk;
}

// The access level of a user of the host's users file, 0 when unknown or the password is wrong.
ScriptError userLevel(Session* s, const Args& a, ScriptValue& r) {
    r = ScriptValue::of(int32_t(CheckLogin(UsersFilePath(s), a[0].text, a[1].text, a[2].text)));
    return kScriptOk;
}

// 0: the host's default directory, 1: its upload directory; an empty one stands for the
// receive or send path.
ScriptError hostDirectory(Session* s, const Args& a, ScriptValue& r) {
    const HostSettings& h = s->hostSettings;
    if (a[0].number == 0)
        r = ScriptValue::of(std::string(h.defaultDirectory[0] ? h.defaultDirectory : s->pathReceive));
    else if (a[0].number == 1)
        r = ScriptValue::of(std::string(h.uploadDirectory[0] ? h.uploadDirectory : s->pathSend));
    else
        return kParameterError;
    return kScriptOk;
}

ScriptError openSystem(Session* s, const Args&, ScriptValue& r) {
    r = ScriptValue::of(int32_t(s->hostSettings.openSystem ? 1 : 0));
    return kScriptOk;
}

// The result flag must agree with what the body stores in r, since type checks at parse time see
// only the flag. A position in this table is the index that expressions keep.
constexpr BuiltInFunction kFunctions[] = {
    {"LEN", false, "S", len},
    {"LEFT$", true, "SN", left},
    {"RIGHT$", true, "SN", right},
    {"MID$", true, "SNN", mid},
    {"UPPER$", true, "S", upper},
    {"LOWER$", true, "S", lower},
    {"TRIM$", true, "S", trim},
    {"STR$", true, "N", str},
    {"VAL", false, "S", val},
    {"CHR$", true, "N", chr},
    {"ASC", false, "S", asc},
    {"TIME$", true, "", timeText},
    {"DATE$", true, "", dateText},
    {"CONNECTED", false, "", connected},
    {"EXISTS", false, "S", exists},
    {"FILESIZE", false, "S", fileSize},
    {"FILES$", true, "SN", files},
    {"USERLEVEL", false, "SSS", userLevel},
    {"HOSTDIR$", true, "N", hostDirectory},
    {"OPENSYSTEM", false, "", openSystem},
};

} // namespace

// The match is exact, so names must arrive in capitals; -1 means no such function.
int FindFunction(const std::string& name) {
    for (size_t i = 0; i < std::size(kFunctions); ++i)
        if (name == kFunctions[i].name) return int(i);
    return -1;
}

// The index is not checked here, so it must be one that FindFunction returned, and not its -1.
const BuiltInFunction& FunctionAt(int index) { return kFunctions[index]; }
