// The packet layer on its own: checks, the packet forms, the data encoding and the
// Send-Init agreement.

#include "transfer/kermit/block_check.h"
#include "transfer/kermit/frame.h"
#include "transfer/kermit/prefixing.h"
#include "transfer/kermit/send_init.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Kermit fields are raw bytes that may hold zeros or the eighth bit, so these two convert by
// length and never through a C string.
std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }
std::string textOf(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

TEST(KermitCheck, TheThreeChecks) {
    const std::string text = "123456789";
    const auto* b = reinterpret_cast<const uint8_t*>(text.data());
    EXPECT_EQ(KermitCrc(b, text.size()), 0x2189);
    uint8_t out[3];
    BlockCheck(3, b, text.size(), out);
    // The 16 bits go out as 4, 6 and 6 from the top, each raised by 32 to be printable: 0x2189
    // gives 2, 6 and 9.
    const std::string crc{char(32 + 2), char(32 + ((0x2189 >> 6) & 63)), char(32 + 9)};
    EXPECT_EQ(std::string(out, out + 3), crc);
    BlockCheck(2, b, text.size(), out); // sum 477
    // The low 12 bits of the sum go out as two sixes: 477 = 7 * 64 + 29.
    const std::string sum{char(32 + 7), char(32 + 29)};
    EXPECT_EQ(std::string(out, out + 2), sum);
    // The 3 is bits 6 and 7 of the sum, folded back in so that they count in the single character.
    BlockCheck(1, b, text.size(), out); // (477 + 3) & 63 = 32
    EXPECT_EQ(out[0], 32 + 32);
}

struct FrameCase {
    const char* label;
    size_t dataLength;
    int check;
};

TEST(KermitFrame, BuiltPacketsReadBackInBothForms) {
    // LEN counts sequence, type, data and check. With check 3, 89 bytes give 2 + 89 + 3 = 94, the
    // most one character can carry; 90 give 95 and force the long form. A long packet spends 7
    // bytes before its data and 3 on the check, hence the 10 taken off the longest.
    const FrameCase cases[] = {{"empty", 0, 1}, {"short", 37, 1},    {"longest short", 89, 3},
                               {"long", 90, 3}, {"long 2", 4000, 2}, {"longest", kLongestPacket - 10, 3}};
    for (const FrameCase& c : cases) {
        std::vector<uint8_t> data(c.dataLength);
        // The values stay within 33 to 122: the framing does no quoting, so a 1 among the data
        // would look like a MARK.
        for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(33 + i % 90);
        std::vector<uint8_t> packet;
        BuildFrame(packet, 1, 42, 'D', data.data(), data.size(), c.check, 13);
        EXPECT_EQ(packet.back(), 13) << c.label;
        Frame frame;
        size_t used = 0;
        // The end-of-line character is held back: a packet must be complete by its length alone,
        // and used must not count a terminator that has not come.
        ASSERT_EQ(ParseFrame(packet.data(), packet.size() - 1, 1, c.check, kLongestAccepted, frame, used),
                  FrameResult::Complete)
            << c.label;
        EXPECT_EQ(used, packet.size() - 1) << c.label;
        EXPECT_EQ(frame.seq, 42);
        EXPECT_EQ(frame.type, 'D');
        EXPECT_EQ(std::vector<uint8_t>(frame.data, frame.data + frame.length), data) << c.label;
        // A blank in the LEN place (length 0) announces the long form, whose real length follows
        // in the extended header.
        EXPECT_EQ(packet[1] == ' ', c.dataLength + size_t(CheckLength(c.check)) + 2 > 94) << c.label;
    }
}

TEST(KermitFrame, DamagedPacketsAreNamed) {
    std::vector<uint8_t> packet;
    const std::vector<uint8_t> data = bytesOf("hello");
    BuildFrame(packet, 1, 3, 'D', data.data(), data.size(), 3, 13);
    Frame frame;
    size_t used = 0;
    std::vector<uint8_t> bad = packet;
    // Index 5 is the 'e' of "hello", after MARK, LEN, SEQ, TYPE and 'h'; the lengths stay right,
    // so only the check can notice.
    bad[5] ^= 1;
    EXPECT_EQ(ParseFrame(bad.data(), bad.size(), 1, 3, kLongestAccepted, frame, used), FrameResult::BadCheck);
    EXPECT_EQ(ParseFrame(packet.data(), 6, 1, 3, kLongestAccepted, frame, used), FrameResult::NeedMore);
    bad = packet;
    bad[1] = ' ' + 2; // LEN below the shortest packet
    EXPECT_EQ(ParseFrame(bad.data(), bad.size(), 1, 3, kLongestAccepted, frame, used), FrameResult::BadLength);
    bad = packet;
    bad[1] = ' ' + 80; // a length field past the data: it waits for more, and the next MARK interrupts
    bad.insert(bad.end(), packet.begin(), packet.end());
    EXPECT_EQ(ParseFrame(bad.data(), bad.size(), 1, 3, kLongestAccepted, frame, used), FrameResult::Interrupted);
    // Only the damaged packet is used up, so the next parse starts on the MARK of the good one
    // behind it.
    EXPECT_EQ(used, packet.size());
    bad = packet;
    bad[1] = ' ';
    // The header check over ' ', '#', 'D', '~', '~' sums to 387 and folds to 5, which is '%'; the
    // '!' stands for 1. A length that fails its check must not be waited for.
    bad.insert(bad.begin() + 4, {'~', '~', '!'}); // a long length whose header check fails
    EXPECT_EQ(ParseFrame(bad.data(), bad.size(), 1, 3, kLongestAccepted, frame, used), FrameResult::BadLength);
}

TEST(KermitPrefixing, TheEncodingOfTheProtocol) {
    Prefixes p;
    p.eightBit = true;
    p.eightBitPrefix = '&';
    p.repeat = true;
    std::vector<uint8_t> out;
    const uint8_t cr8[] = {0x8D};
    EncodeData(p, cr8, 1, 90, out);
    // The eighth bit is taken off first, leaving 0x0D, which is quoted as '#' and 0x0D ^ 64 = 'M'.
    EXPECT_EQ(textOf(out), "&#M");
    out.clear();
    const uint8_t two[] = {'a', 'a', 'b'};
    EncodeData(p, two, 3, 90, out);
    EXPECT_EQ(textOf(out), "aab") << "two equal bytes are no run";
    out.clear();
    const std::vector<uint8_t> hundred(100, 'x');
    EncodeData(p, hundred.data(), hundred.size(), 90, out);
    // A count is one printable character, at most 94 + 32 = '~'; the remaining 6 become '&', here
    // a count and not the eighth-bit prefix.
    EXPECT_EQ(textOf(out), std::string("~~x~&x")) << "runs of 94 and 6";
    out.clear();
    const uint8_t quotes[] = {'#', '&', '~', 0x01, 0x7F, 0xFF};
    EncodeData(p, quotes, 6, 90, out);
    // By input byte: ## #& #~ #A #? &#?. Prefix characters in the data are quoted as themselves,
    // control characters with bit 6 flipped.
    EXPECT_EQ(textOf(out), "###&#~#A#?&#?");
}

TEST(KermitPrefixing, EveryByteRoundTripsUnderEachAgreement) {
    std::vector<uint8_t> all;
    // Each value comes 1 to 5 times in a row, so single bytes, pairs and longer runs all meet the
    // ends of fields.
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b) all.insert(all.end(), size_t(1 + b % 5), uint8_t(b));
    // Bit 0 of the mask turns on eighth-bit prefixing, bit 1 repeat counts: all four agreements
    // are tried.
    for (int mask = 0; mask < 4; ++mask) {
        Prefixes p;
        p.eightBit = mask & 1;
        p.repeat = mask & 2;
        std::vector<uint8_t> decoded, field, whole;
        size_t at = 0;
        while (at < all.size()) {
            field.clear();
            // EncodeData returns how many input bytes it took, which may be fewer than offered
            // once the field is full; the rest goes into the next field. Taking none would loop
            // forever, hence the assertion after it.
            const size_t taken = EncodeData(p, all.data() + at, all.size() - at, 37, field);
            ASSERT_GT(taken, 0u);
            ASSERT_LE(field.size(), 37u);
            for (uint8_t c : field) {
                // The eighth bit is masked off because 0x80 to 0x9F and 0xFF are control
                // characters too and need quoting even when they travel with eight bits.
                EXPECT_GE(c & 0x7F, 32) << "no control character goes out bare";
                if (p.eightBit) {
                    EXPECT_LT(c, 0x80) << "no eighth bit goes out with its prefix agreed";
                }
            }
            // Every field is decoded alone, so a prefix sequence must not be split between two
            // fields. decoded is not cleared here: the comparison below holds only if DecodeData
            // starts its output afresh.
            ASSERT_TRUE(DecodeData(p, field.data(), field.size(), decoded));
            whole.insert(whole.end(), decoded.begin(), decoded.end());
            at += taken;
        }
        EXPECT_EQ(whole, all) << "agreement " << mask;
    }
    std::vector<uint8_t> out;
    EXPECT_FALSE(DecodeData(Prefixes{}, bytesOf("ab#").data(), 3, out)) << "a field ending in a prefix";
}

TEST(KermitSendInit, ShortAndLongInitsTakeDefaults) {
    // Numbers are sent plus 32: '~' is 94 and the quote mark 39 - 32 = 7. Fields past the end take
    // their defaults.
    const SendInit tiny = ParseSendInit(bytesOf("~'").data(), 2);
    EXPECT_EQ(tiny.maxPacket, 94);
    EXPECT_EQ(tiny.timeout, 7);
    EXPECT_EQ(tiny.checkType, 1);
    EXPECT_EQ(tiny.eightBitQuote, 'N');
    EXPECT_EQ(tiny.repeatPrefix, ' ');
    EXPECT_EQ(tiny.longPacket, 0);
    const std::vector<uint8_t> big(200, '~');
    const SendInit huge = ParseSendInit(big.data(), big.size());
    EXPECT_EQ(huge.maxPacket, 94);
    // '~' names no known check, so it falls back to type 1.
    EXPECT_EQ(huge.checkType, 1);
    const SendInit none = ParseSendInit(nullptr, 0);
    EXPECT_EQ(none.maxPacket, 80);
    EXPECT_EQ(none.endOfLine, 13);
    // G-Kermit's own Send-Init: long packets of 4000, streaming, check 3.
    const std::string gk = "~' @-#Y3~*!J*0+++J\"U1";
    const SendInit g = ParseSendInit(bytesOf(gk).data(), gk.size());
    EXPECT_EQ(g.checkType, 3);
    // The long length is two base-95 digits, 'J' = 42 and '*' = 10: 42 * 95 + 10 = 4000.
    EXPECT_EQ(g.longPacket, 4000);
    EXPECT_TRUE(g.capabilities & kCapabilityLongPackets);
    EXPECT_TRUE(g.whatAmI & kWhatAmIStreaming);
}

// Our side before any agreement: localSet is the configuration's default list without its leading
// check type. The two want flags are separate, so a test can refuse a feature while its prefix
// stays set.
KermitOptions defaults() {
    KermitOptions k{};
    k.checkType = 1;
    k.localSet = {90, 10, 0, 1, 0, 13, '#', 'Y', '~'};
    k.eightBitQuote = 'Y';
    k.repeatPrefix = '~';
    k.wantEightBit = 1;
    k.wantRepeat = 1;
    return k;
}

TEST(KermitSendInit, WhatBothSidesAgree) {
    KermitOptions ours = defaults();
    SendInit sender = ParseSendInit(bytesOf("~' @-#&3~").data(), 9);
    // We ask for check 1 but answer 3: as receiver we take over the sender's choice. Our 'Y'
    // accepts the '&' it named.
    SendInit answer = AnswerSendInit(ours, false, sender);
    EXPECT_EQ(answer.checkType, 3) << "a default C-Kermit or G-Kermit sender keeps its check";
    EXPECT_EQ(answer.eightBitQuote, 'Y');
    KermitLink link = Agree(sender, answer, false);
    EXPECT_EQ(link.checkType, 3);
    EXPECT_TRUE(link.sending.eightBit);
    EXPECT_EQ(link.sending.eightBitPrefix, '&');
    EXPECT_TRUE(link.receiving.repeat);
    EXPECT_FALSE(link.longPackets);
    // What we send is bounded by the other side's limit, here the sender's '~' = 94, not by our
    // own 90.
    EXPECT_EQ(link.longestSend, 94u);

    ours.wantRepeat = 0;
    ours.wantEightBit = 0;
    answer = AnswerSendInit(ours, false, sender);
    EXPECT_EQ(answer.repeatPrefix, ' ');
    EXPECT_EQ(answer.eightBitQuote, 'N');
    link = Agree(sender, answer, false);
    EXPECT_FALSE(link.receiving.repeat) << "repeat counts only when both sides asked";
    EXPECT_FALSE(link.receiving.eightBit);

    // Our sender: a receiver answering another check means type 1; "Y" to our "Y" means no prefix.
    ours = defaults();
    ours.checkType = 3;
    const SendInit own = OwnSendInit(ours, true);
    const SendInit receiver = ParseSendInit(bytesOf("H' @-#Y1 ").data(), 9);
    link = Agree(own, receiver, true);
    // Unequal checks cannot be negotiated further, so both sides fall to type 1. The blank refuses
    // repeat counts, and 'H' limits our packets to 72 - 32 = 40.
    EXPECT_EQ(link.checkType, 1);
    EXPECT_FALSE(link.sending.eightBit);
    EXPECT_FALSE(link.sending.repeat);
    EXPECT_EQ(link.longestSend, 40u);
    EXPECT_FALSE(link.streaming);
}

} // namespace
