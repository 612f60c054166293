#include "app/startup.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kLongestScriptName = 13;

} // namespace

// Scans left to right: "*" turns the trace on; "-s"/"-S" is followed directly by a script
// name that ends at a blank or the end; "-" before any other character skips it; everything
// else is ignored. The name is kept whole, and cut to 13 characters for pendingScript; the
// scan goes on after the whole name, so nothing inside a path ("-s", "*") counts as an option.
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
            const size_t cut = std::min<size_t>(whole, kLongestScriptName);
            std::memcpy(result.script, result.scriptPath, cut);
            result.script[cut] = '\0';
            while (line[i] && line[i] != ' ') ++i;
        } else if (c == '-') {
            i += line[i + 1] ? 2 : 1;
        } else {
            ++i;
        }
    }
    return result;
}
