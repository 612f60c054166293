/*
 * Turns this side's options into Send-Init fields, writes and reads those fields as packet data,
 * and works out from both sides' fields how the link will run. The sending side goes through
 * OwnSendInit and BuildSendInit, then ParseSendInit on the reply and Agree; AnswerSendInit starts
 * from OwnSendInit and adapts the result to what the sender asked. Nothing is kept here between
 * calls. The answer and Agree must follow the same rules for prefixes, or the two sides would
 * encode and decode differently.
 */
#include "transfer/kermit/send_init.h"

#include "transfer/kermit/block_check.h"
#include "transfer/kermit/frame.h"

#include <algorithm>

namespace {

constexpr uint8_t kNoCheckpoints[] = {'0', '+', '+', '+'};
constexpr uint8_t kSystemId[] = {'U', '1'}; // a UNIX-like system

// 'Y' needs its own test because 89 lies between the two ranges ValidPrefix accepts.
uint8_t ownEightBitQuote(const KermitOptions& o) {
    return ValidPrefix(o.eightBitQuote) || o.eightBitQuote == 'Y' ? o.eightBitQuote : 'N';
}

bool printable(uint8_t c) { return c >= 32 && c <= 126; }

// Eighth-bit prefixing is on when one side names a prefix and the other says yes or names
// the same one.
bool eightBitAgreed(uint8_t a, uint8_t b, uint8_t& prefix) {
    // Two different prefixes, or 'Y' from both sides, match neither case: no single character is
    // settled. prefix is then left untouched, so callers set it beforehand.
    if (ValidPrefix(a) && (b == 'Y' || b == a))
        prefix = a;
    else if (a == 'Y' && ValidPrefix(b))
        prefix = b;
    else
        return false;
    return true;
}

} // namespace

// The gap 63..95 holds 'N' and 'Y', so a yes or no can't be taken for a prefix. Blank (32) is
// outside too and can stand for no repeat counts.
bool ValidPrefix(uint8_t c) { return (c >= 33 && c <= 62) || (c >= 96 && c <= 126); }

SendInit OwnSendInit(const KermitOptions& o, bool streaming) {
    SendInit init;
    init.maxPacket = std::clamp<int>(o.localSet.maxPacket, 10, kLongestShortLen);
    init.timeout = std::clamp<int>(o.localSet.kermitTimeout, 1, 94);
    init.padCount = 0;
    init.padChar = 0;
    init.endOfLine = o.localSet.endOfLine > 0 && o.localSet.endOfLine < 32 ? o.localSet.endOfLine : 13;
    init.controlQuote = ValidPrefix(o.localSet.controlQuote) ? o.localSet.controlQuote : '#';
    init.eightBitQuote = o.wantEightBit ? ownEightBitQuote(o) : 'N';
    init.checkType = o.checkType >= 1 && o.checkType <= 3 ? o.checkType : 1;
    init.repeatPrefix = o.wantRepeat ? o.localSet.repeatPrefix : ' ';
    init.capabilities = kCapabilityLongPackets;
    init.window = 1;
    init.longPacket = int(kLongestPacket);
    init.whatAmI = uint8_t(kWhatAmIValid | kWhatAmIBinary | kWhatAmILiteralNames | (streaming ? kWhatAmIStreaming : 0));
    return init;
}

SendInit AnswerSendInit(const KermitOptions& o, bool streaming, const SendInit& sender) {
    SendInit answer = OwnSendInit(o, streaming);
    // Agree falls back to type 1 when the two types differ, so repeating the sender's type keeps
    // its choice.
    answer.checkType = sender.checkType; // every check type is ours to use
    uint8_t prefix = 0;
    // A prefix named by the sender needs only 'Y' in return. If the sender said 'Y', our own named
    // prefix stays in the answer; if neither names one, the answer is 'N'.
    if (!o.wantEightBit)
        answer.eightBitQuote = 'N';
    else if (ValidPrefix(sender.eightBitQuote))
        answer.eightBitQuote = 'Y';
    else if (!eightBitAgreed(sender.eightBitQuote, answer.eightBitQuote, prefix))
        answer.eightBitQuote = 'N';
    // Agree turns repeat counts on only when both sides give the same valid character, so the
    // sender's is echoed.
    answer.repeatPrefix = o.wantRepeat && ValidPrefix(sender.repeatPrefix) ? sender.repeatPrefix : ' ';
    if (!(sender.capabilities & kCapabilityLongPackets)) answer.capabilities = 0;
    return answer;
}

std::vector<uint8_t> BuildSendInit(const SendInit& i) {
    // The long length travels as two base-95 digits: 1000 goes out as 10 and 50, and ParseSendInit
    // joins them as 10 * 95 + 50.
    std::vector<uint8_t> d = {ToChar(i.maxPacket),      ToChar(i.timeout),          ToChar(i.padCount),
                              Ctl(i.padChar),           ToChar(i.endOfLine),        i.controlQuote,
                              i.eightBitQuote,          uint8_t('0' + i.checkType), i.repeatPrefix,
                              ToChar(i.capabilities),   ToChar(i.window),           ToChar(i.longPacket / 95),
                              ToChar(i.longPacket % 95)};
    // These four bytes must stay even though they announce nothing: they put whatAmI at offset 17,
    // where ParseSendInit looks for it after one capability byte (k = 10, plus 7).
    d.insert(d.end(), std::begin(kNoCheckpoints), std::end(kNoCheckpoints));
    d.push_back(ToChar(i.whatAmI));
    d.push_back(ToChar(int(sizeof kSystemId)));
    d.insert(d.end(), std::begin(kSystemId), std::end(kSystemId));
    return d;
}

SendInit ParseSendInit(const uint8_t* d, size_t n) {
    SendInit i;
    // A field past the end reads as -1, which fails the range tests below and so leaves the
    // default in place.
    auto field = [&](size_t k) -> int { return k < n ? d[k] : -1; };
    if (int c = field(0); c >= 0 && UnChar(uint8_t(c)) >= 10 && UnChar(uint8_t(c)) <= kLongestShortLen)
        i.maxPacket = UnChar(uint8_t(c));
    if (int c = field(1); c >= 0 && UnChar(uint8_t(c)) >= 2 && UnChar(uint8_t(c)) <= 60) i.timeout = UnChar(uint8_t(c));
    if (int c = field(2); c >= 0 && UnChar(uint8_t(c)) >= 0 && UnChar(uint8_t(c)) <= 94)
        i.padCount = UnChar(uint8_t(c));
    if (int c = field(3); c >= 0) i.padChar = Ctl(uint8_t(c));
    if (int c = field(4); c >= 0 && UnChar(uint8_t(c)) >= 1 && UnChar(uint8_t(c)) <= 31)
        i.endOfLine = uint8_t(UnChar(uint8_t(c)));
    if (int c = field(5); c >= 0 && ValidPrefix(uint8_t(c))) i.controlQuote = uint8_t(c);
    // Any printable character is kept here, since 'Y' and 'N' are answers too; eightBitAgreed
    // decides what it amounts to.
    if (int c = field(6); c >= 0 && printable(uint8_t(c))) i.eightBitQuote = uint8_t(c);
    if (int c = field(7); c >= '1' && c <= '3') i.checkType = c - '0';
    if (int c = field(8); c >= 0 && ValidPrefix(uint8_t(c))) i.repeatPrefix = uint8_t(c);
    size_t k = 9;
    if (k >= n) return i;
    i.capabilities = uint8_t(UnChar(d[k]) & 0x3F);
    while (k < n && (UnChar(d[k]) & kCapabilityMore)) ++k; // further capability bytes: none used
    // k now stands just after the last capability byte, and the remaining fields are counted from
    // there.
    ++k;
    if (int c = field(k); c >= 0) i.window = std::max(1, UnChar(uint8_t(c)));
    const int x1 = field(k + 1), x2 = field(k + 2);
    if (x1 >= 32 && x2 >= 32 && x1 < 127 && x2 < 127) i.longPacket = UnChar(uint8_t(x1)) * 95 + UnChar(uint8_t(x2));
    if (int c = field(k + 7); c >= 32 && (UnChar(uint8_t(c)) & kWhatAmIValid)) i.whatAmI = uint8_t(UnChar(uint8_t(c)));
    return i;
}

KermitLink Agree(const SendInit& sender, const SendInit& receiver, bool weSend) {
    const SendInit& ours = weSend ? sender : receiver;
    const SendInit& theirs = weSend ? receiver : sender;
    KermitLink link;
    link.checkType = sender.checkType == receiver.checkType ? sender.checkType : 1;
    uint8_t prefix = 0;
    const bool eightBit = eightBitAgreed(sender.eightBitQuote, receiver.eightBitQuote, prefix);
    const bool repeat = ValidPrefix(sender.repeatPrefix) && sender.repeatPrefix == receiver.repeatPrefix;
    // Both directions share the eighth-bit and repeat prefixes, but each side's packets carry the
    // control quote that side announced.
    for (Prefixes* p : {&link.sending, &link.receiving}) {
        p->eightBit = eightBit;
        p->eightBitPrefix = prefix;
        p->repeat = repeat;
        p->repeatPrefix = sender.repeatPrefix;
    }
    link.sending.control = ours.controlQuote;
    link.sending.bareControls = !eightBit;
    link.receiving.control = theirs.controlQuote;
    // Long packets go only to a side that said how long: one that offers them without a
    // length (G-Kermit asked for short packets) keeps its short length.
    link.longPackets = (sender.capabilities & kCapabilityLongPackets) &&
        (receiver.capabilities & kCapabilityLongPackets) && theirs.longPacket > kLongestShortLen;
    link.longestSend =
        link.longPackets ? size_t(std::min<int>(theirs.longPacket, int(kLongestPacket))) : size_t(theirs.maxPacket);
    link.streaming = (sender.whatAmI & kWhatAmIStreaming) && (receiver.whatAmI & kWhatAmIStreaming);
    link.endOfLine = theirs.endOfLine;
    link.timeout = theirs.timeout;
    return link;
}
