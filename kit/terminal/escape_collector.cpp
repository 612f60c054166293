/*
 * Assembles one escape sequence byte by byte and dispatches it when its final byte arrives.
 * StartEscape opens a sequence, CollectEscapeByte routes each further byte by the state in
 * inEscape, and ReturnToGround closes it. Parameters, marker and intermediate stay in the session,
 * where the dispatchers read them through CsiParameter and CsiCount.
 */
#include "kit/terminal/interpreter.h"

#include <algorithm>

namespace {

// inEscape states.
constexpr int16_t kGround = 0, kEscape = 1, kCsi = 2, kIntermediate = 3;
// csiIntermediate when the parameter text broke the sequence's grammar.
constexpr uint8_t kMalformed = 0xFF;
// Capping after each digit keeps the next step small: at most 9999 * 10 + 9 = 99999 in an int, and
// the stored result fits int16_t.
constexpr int kParameterCeiling = 9999;

void ReturnToGround(Session* s) {
    s->inEscape = kGround;
    s->escapeLength = 0;
    s->hashPending = 0;
}

// Every byte is kept; a runaway sequence keeps its first 39 bytes and the latest one.
void StoreByte(Session* s, uint8_t byte) {
    if (s->escapeLength >= kEscapeBufferBytes) {
        s->escapeLength = kEscapeBufferBytes - 1;
        // The flag limits the message to one per sequence; StartEscape clears it.
        if (!s->escapeOverflowShown) {
            s->escapeOverflowShown = 1;
            ShowSequenceOverflow(s);
        }
    }
    s->escapeBuffer[s->escapeLength++] = byte;
}

void StartCsi(Session* s) {
    s->inEscape = kCsi;
    s->csiPrivateMarker = 0;
    s->csiIntermediate = 0;
    // A sequence without digits still has one parameter, and -1 marks it as empty, which differs
    // from a typed 0.
    s->csiParameterCount = 1;
    std::fill(std::begin(s->csiParameters), std::end(s->csiParameters), int16_t(-1));
}

void CollectParameterByte(Session* s, uint8_t byte) {
    if (s->csiIntermediate != 0) {
        s->csiIntermediate = kMalformed;
        return;
    }
    const int index = s->csiParameterCount - 1;
    if (byte >= '0' && byte <= '9') {
        if (index < kMaxCsiParameters) {
            const int value = std::max(int(s->csiParameters[index]), 0) * 10 + (byte - '0');
            s->csiParameters[index] = int16_t(std::min(value, kParameterCeiling));
        }
    } else if (byte == ';' || byte == ':') {
        // The count may go one past the limit, so digits of surplus parameters get an index that
        // is not stored instead of being appended to the last valid one.
        s->csiParameterCount = int16_t(std::min(s->csiParameterCount + 1, kMaxCsiParameters + 1));
    } else if (index == 0 && s->csiParameters[0] < 0 && s->csiPrivateMarker == 0) {
        s->csiPrivateMarker = byte; // '<', '=', '>' or '?' before the first parameter
    } else {
        s->csiIntermediate = kMalformed;
    }
}

void CollectCsiByte(Session* s, uint8_t byte) {
    if (byte >= 0x30 && byte <= 0x3F) {
        CollectParameterByte(s, byte);
    } else if (byte >= 0x20 && byte <= 0x2F) {
        s->csiIntermediate = s->csiIntermediate == 0 ? byte : kMalformed;
    } else if (byte >= 0x40 && byte <= 0x7E) {
        // A malformed sequence is still read up to its final byte, so its remainder is not printed
        // as text.
        if (s->csiIntermediate == kMalformed)
            IgnoreSequence(s);
        else
            DispatchCsi(s, byte);
        ReturnToGround(s);
    }
}

void CollectAfterEscape(Session* s, uint8_t byte) {
    if (byte == '[') {
        StartCsi(s);
    } else if (byte >= 0x20 && byte <= 0x2F) {
        s->inEscape = kIntermediate;
        s->hashPending = byte == '#';
        s->csiIntermediate = byte;
    } else {
        if (byte >= 0x30 && byte <= 0x7E)
            DispatchEscape(s, byte);
        else
            IgnoreSequence(s);
        ReturnToGround(s);
    }
}

void CollectIntermediate(Session* s, uint8_t byte) {
    if (byte >= 0x20 && byte <= 0x2F) {
        s->csiIntermediate = kMalformed;
        return;
    }
    if (s->csiIntermediate == kMalformed || byte < 0x30 || byte > 0x7E)
        IgnoreSequence(s);
    else
        DispatchIntermediate(s, s->csiIntermediate, byte);
    ReturnToGround(s);
}

} // namespace

void StartEscape(Session* s) {
    s->escapeLength = 0;
    s->escapeOverflowShown = 0;
    s->hashPending = 0;
    s->inEscape = kEscape;
    StoreByte(s, 27);
}

void CollectEscapeByte(Session* s, uint8_t byte) {
    // Stored before the switch, because a handler that ends the sequence resets escapeLength;
    // storing afterwards would leave a stray byte counted.
    StoreByte(s, byte);
    switch (s->inEscape) {
    case kEscape: CollectAfterEscape(s, byte); break;
    case kCsi: CollectCsiByte(s, byte); break;
    case kIntermediate: CollectIntermediate(s, byte); break;
    default: ReturnToGround(s); break;
    }
}

void CancelEscape(Session* s) { ReturnToGround(s); }

int CsiParameter(const Session* s, int i, int def) {
    if (i < 0 || i >= std::min(int(s->csiParameterCount), kMaxCsiParameters) || s->csiParameters[i] < 0) return def;
    return s->csiParameters[i];
}

// An empty or zero count acts as 1, so both ESC [ A and ESC [ 0 A move up one row.
int CsiCount(const Session* s, int i) { return std::max(CsiParameter(s, i, 1), 1); }
