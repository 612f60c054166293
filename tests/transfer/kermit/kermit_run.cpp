/*
 * Runs our Kermit side of a transfer through the engine's state table and prepares the command
 * line for the peer program. SetUp must come first, since both runs read the options it leaves in
 * the session. A test starts the peer before it calls the sender or receiver, which return only
 * when the table has ended.
 */
#include "kermit_run.h"

#include "comm/engine/engine.h"
#include "platform/memory.h"
#include "transfer/batch_list.h"
#include "transfer/kermit/kermit.h"

#include <cstring>

void KermitTest::SetUp() {
    TransferTest::SetUp();
    KermitOptions& k = s->kermitOptions; // the configuration's defaults: 1,90,10,0,1,0,13,35,89,126
    k.checkType = 1;
    k.maxPacket = 90;
    k.kermitTimeout = 10;
    k.padCount = 0;
    k.packetStart = 1;
    k.padChar = 0;
    k.endOfLine = 13;
    k.controlQuote = '#';
    k.eightBitQuote = 'Y';
    k.repeatPrefix = '~';
    DeriveKermitSets(k);
    s->protocol = 8;
}

int16_t KermitTest::sendKermit(const std::vector<std::string>& paths) {
    s->batchList = MakeBatchList(paths);
    const int16_t result = RunStateTable(s, KermitTableFor(1546), KermitStep, AnalyzeTransition);
    // The list belongs to this run; freeing it here keeps a later run from finding a stale handle.
    if (s->batchList != plat::HGlobal::None) s->batchList = plat::globalFree(s->batchList);
    return result;
}

int16_t KermitTest::receiveKermit() {
    std::strncpy(s->pathReceive, m_ours.c_str(), sizeof s->pathReceive - 1);
    return RunStateTable(s, KermitTableFor(1547), KermitStep, AnalyzeTransition);
}

std::string KermitTest::peerCommand(const std::string& peer, const std::string& name) {
    // The blank matters: "gkermit ..." does not start with "kermit ", and C-Kermit quotes names
    // with braces, not the shell's quotes.
    const bool cKermit = peer.rfind("kermit ", 0) == 0;
    std::string command = peer;
    const size_t at = command.find("FILE");
    if (at != std::string::npos) command.replace(at, 4, cKermit ? "{" + name + "}" : "'" + name + "'");
    // G-Kermit talks to its controlling terminal when it has one, past the line simulator:
    // in a session of its own it has none and uses its standard input and output.
    if (command.rfind("gkermit ", 0) == 0) return "setsid -w " + command;
    if (!cKermit) return command;
    // The script spares the command a second round of quoting inside socat's argument. Its name is
    // relative, so the peer must be started in m_theirs.
    WriteWholeFile(m_theirs + "/ck.sh", "exec " + command + "\n");
    return "socat STDIO EXEC:'sh ck.sh',pty,setsid,ctty,raw,echo=0";
}
