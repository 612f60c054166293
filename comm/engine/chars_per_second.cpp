#include "comm/engine/rates.h"

#include "common/session.h"
#include "platform/window.h"

#include <string>

namespace {
constexpr unsigned kCpsField = 184;
}

int16_t ShowCharsPerSecond(Session* session, int32_t bytesDone) {
    std::string text = std::to_string(ThroughputOf(session, bytesDone));
    plat::setWindowText(plat::getDlgItem(session->progressDialog, kCpsField), text.c_str());
    return 0;
}
