/*
 * Matches a fixed request byte by byte against incoming terminal data. The count matched so far
 * stays in the session, so a request split between two blocks is still found; it returns to zero
 * on a full match or when watching is off.
 */
#include "transfer/zmodem/auto_download.h"

#include "transfer/zmodem/zmodem_states.h"

#include <cstring>

namespace {

constexpr uint8_t kRequest[] = {kZPad, kZPad, kZDle, kZHex, '0', '0'};
constexpr int kRequestBytes = int(sizeof kRequest);
constexpr int16_t kZModem = 7;

// How much of the request is matched after matched bytes and then c: the longest end of
// what was seen that begins the request.
int16_t advance(int16_t matched, uint8_t c) {
    uint8_t seen[kRequestBytes];
    std::memcpy(seen, kRequest, size_t(matched));
    seen[matched] = c;
    // Trying the longest end first keeps extra pads harmless: after two kZPad a third one still
    // leaves a match of 2.
    for (int16_t length = int16_t(matched + 1); length > 0; --length)
        if (std::memcmp(seen + (matched + 1 - length), kRequest, size_t(length)) == 0) return length;
    return 0;
}

} // namespace

ZmodemStart DetectZmodemStart(Session* s, const uint8_t* bytes, int count) {
    ZmodemStart start;
    start.displayBytes = count;
    if (s->zmodemOptions.autoDownload == 0 || s->currentRow > 0) {
        s->zAutoDownloadMatch = 0;
        return start;
    }
    for (int i = 0; i < count; ++i) {
        s->zAutoDownloadMatch = advance(s->zAutoDownloadMatch, bytes[i]);
        if (s->zAutoDownloadMatch < kRequestBytes) continue;
        s->zAutoDownloadMatch = 0;
        s->protocol = kZModem;
        start.found = true;
        // A request ending at i = 7 began at 2, so two bytes are shown; a negative first means it
        // began in an earlier block.
        const int first = i + 1 - kRequestBytes;
        start.displayBytes = first > 0 ? first : 0;
        return start;
    }
    return start;
}
