// The front end's own rules, in the process: which protocols run which table, when Send
// File and Receive File can be chosen, and the port's settings put back after a run.

#include "app/menu_state.h"
#include "comm/engine/engine.h"
#include "platform/comm.h"
#include "tests/support/zeroed_session.h"
#include "transfer/ascii/ascii.h"
#include "transfer/kermit/kermit.h"
#include "transfer/progress_bar.h"
#include "transfer/protocol_tables.h"
#include "transfer/run_transfer.h"
#include "transfer/xymodem/xmodem.h"
#include "transfer/zmodem/zmodem.h"

#include <gtest/gtest.h>

namespace {

TEST(ProtocolTables, EachProtocolRunsItsTablesAndAProtocolWithoutOneRunsNothing) {
    for (const int16_t direction : {kTransferSend, kTransferReceive}) {
        EXPECT_EQ(ProtocolRunFor(0, direction).table, AsciiTableFor(direction));
        EXPECT_EQ(ProtocolRunFor(0, direction).handler, &AsciiStep);
        EXPECT_EQ(ProtocolRunFor(7, direction).table, ZmodemTableFor(direction));
        EXPECT_EQ(ProtocolRunFor(7, direction).handler, &ZmodemStep);
        EXPECT_EQ(ProtocolRunFor(8, direction).table, KermitTableFor(direction));
        EXPECT_EQ(ProtocolRunFor(8, direction).handler, &KermitStep);
    }
    for (int16_t protocol = 1; protocol <= 6; ++protocol)
        for (const int16_t direction : {kTransferSend, kTransferReceive}) {
            const ProtocolRun run = ProtocolRunFor(protocol, direction);
            EXPECT_EQ(run.table, XmodemTableFor(protocol, direction)) << protocol;
            EXPECT_EQ(run.handler, &XmodemStep) << protocol;
        }
    for (const int16_t protocol : {int16_t(-1), int16_t(9), int16_t(40)}) {
        EXPECT_EQ(ProtocolRunFor(protocol, kTransferSend).table, nullptr) << protocol;
        EXPECT_EQ(ProtocolRunFor(protocol, kTransferReceive).table, nullptr) << protocol;
    }
}

struct GreyCase {
    const char* label;
    int16_t online, busy, script, transferActive;
    bool greyed;
};

class SendReceiveItems : public testing::TestWithParam<GreyCase> {};

TEST_P(SendReceiveItems, AreOfferedOnlyOnlineAndIdle) {
    const GreyCase& c = GetParam();
    auto s = ZeroedSession();
    s->online = c.online;
    s->commandBusy = c.busy;
    s->scriptActive = c.script;
    s->transferActive = c.transferActive;
    EXPECT_EQ(IsCommandGreyed(*s, 1546), c.greyed);
    EXPECT_EQ(IsCommandGreyed(*s, 1547), c.greyed);
}

INSTANTIATE_TEST_SUITE_P(States, SendReceiveItems,
                         testing::Values(GreyCase{"OnlineIdle", 1, 0, 0, 0, false},
                                         GreyCase{"Offline", 0, 0, 0, 0, true}, GreyCase{"Busy", 1, 1, 0, 0, true},
                                         GreyCase{"ScriptRunning", 1, 0, 1, 0, true},
                                         GreyCase{"Transferring", 1, 0, 0, 1, true}),
                         [](const testing::TestParamInfo<GreyCase>& info) { return std::string(info.param.label); });

// A port at 7 data bits and even parity runs the transfer at 8 and none and is at 7 and
// even again afterwards, with no copy left over; a protocol without a table moves nothing
// and does not call that a success.
TEST(RunTransfer, PutsThePortsSettingsBackAndReportsARunOfNoTableAsUnsuccessful) {
    auto s = ZeroedSession();
    s->commId = -1;
    s->transferFile = -1;
    s->protocol = 9;
    s->portSettingsBlock[plat::dcb::byteSize] = 7;
    s->portSettingsBlock[plat::dcb::parity] = 2;
    EXPECT_FALSE(RunTransfer(s.get(), kTransferReceive));
    EXPECT_EQ(s->portSettingsBlock[plat::dcb::byteSize], 7);
    EXPECT_EQ(s->portSettingsBlock[plat::dcb::parity], 2);
    EXPECT_EQ(s->savedPortSettings, plat::HGlobal::None);
    EXPECT_EQ(s->abortRequested, 0);
}

TEST(ProgressBar, AnUnknownModeDoesNothing) {
    EXPECT_EQ(DrawTransferProgress(plat::Hwnd::None, 3, 10, 5), 1);
    EXPECT_EQ(DrawTransferProgress(plat::Hwnd::None, kProgressStore, 10, 5), 0);
}

} // namespace
