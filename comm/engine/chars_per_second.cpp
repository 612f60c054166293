/*
 * The rate is cut to whole bytes per second and shows 0 while no time has elapsed.
 */
#include "comm/engine/rates.h"

#include "common/session.h"
#include "platform/dialog.h"

namespace {
constexpr unsigned kCpsField = 184; // "CPS:" of the progress dialogs
}

int16_t ShowCharsPerSecond(Session* session, int32_t bytesDone) {
    plat::setDlgItemInt(session->progressDialog, kCpsField, int(ThroughputOf(session, bytesDone)), true);
    return 0;
}
