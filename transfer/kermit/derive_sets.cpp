/*
 * Derives the working values from the Kermit options; both sides start from the same set, and 'N'
 * turns eight-bit quoting off.
 */
#include "transfer/kermit/kermit.h"
#include "transfer/kermit/send_init.h"

void DeriveKermitSets(KermitOptions& k) {
    k.wantEightBit = k.eightBitQuote != 'N' ? 1 : 0;
    k.wantRepeat = ValidPrefix(k.repeatPrefix) ? 1 : 0;
    const KermitWorkingSet set{k.maxPacket, k.kermitTimeout, k.padCount,      k.packetStart, k.padChar,
                               k.endOfLine, k.controlQuote,  k.eightBitQuote, k.repeatPrefix};
    k.localSet = set;
    k.remoteSet = set;
}
