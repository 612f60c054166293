#include "app/startup.h"

#include <cstring>

namespace {

constexpr int kLongestScriptName = 13;

} // namespace

// Scans left to right: "*" turns the trace on; "-s"/"-S" is followed directly by a script
// name that ends at a blank, the end, or after 13 characters (the 14th is then skipped);
// "-" before any other character skips it; everything else is ignored. The whole name is
// kept beside the cut one: a command-line script is found by it.
CommandLine ParseCommandLine(const char* line) {
    CommandLine result;
    if (!line) return result;
    for (size_t i = 0; line[i];) {
        char c = line[i];
        if (c == '*') {
            result.traceOn = true;
            ++i;
        } else if (c == '-' && (line[i + 1] == 's' || line[i + 1] == 'S')) {
            i += 2;
            size_t whole = 0;
            while (line[i + whole] && line[i + whole] != ' ' && whole + 1 < sizeof result.scriptPath) {
                result.scriptPath[whole] = line[i + whole];
                ++whole;
            }
            result.scriptPath[whole] = '\0';
            int length = 0;
            while (line[i] && line[i] != ' ' && length < kLongestScriptName) result.script[length++] = line[i++];
            result.script[length] = '\0';
            if (length == kLongestScriptName && line[i]) ++i;
        } else if (c == '-') {
            i += line[i + 1] ? 2 : 1;
        } else {
            ++i;
        }
    }
    return result;
}
