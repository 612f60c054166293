/*
 * Runs our side of a ZMODEM transfer to its end, with state table 1546 to send and 1547 to
 * receive, on a session that SetUp has put online with known options.
 */
#include "zmodem_run.h"

#include "comm/engine/engine.h"
#include "platform/memory.h"
#include "transfer/batch_list.h"
#include "transfer/zmodem/zmodem.h"

#include <cstring>

void ZmodemTest::SetUp() {
    TransferTest::SetUp();
    s->protocol = 7;
    // Cleared before sendOption is set below, or the reset would undo it.
    s->zmodemOptions = {};
    s->online = 1; // transfers run while online: the far side hanging up ends them
    s->zmodemOptions.sendOption = 1; // replace
}

int16_t ZmodemTest::zsend(const std::vector<std::string>& paths) {
    s->batchList = MakeBatchList(paths);
    const int16_t result = RunStateTable(s, ZmodemTableFor(1546), ZmodemStep, AnalyzeTransition);
    if (s->batchList != plat::HGlobal::None) s->batchList = plat::globalFree(s->batchList);
    return result;
}

int16_t ZmodemTest::zreceive() {
    std::strncpy(s->pathReceive, m_ours.c_str(), sizeof s->pathReceive - 1);
    return RunStateTable(s, ZmodemTableFor(1547), ZmodemStep, AnalyzeTransition);
}
