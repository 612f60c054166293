/*
 * Decides what becomes of an incoming file whose name may already exist here, and opens it.
 * TakeFileManagement must run first, as it turns the ZFILE flags and the user's options into the
 * session fields that OpenZmodemFile reads. A false result makes the caller skip the file.
 */
#include "transfer/zmodem/zfile_open.h"

#include "platform/files.h"
#include "transfer/receive_file.h"
#include "transfer/zmodem/zmodem_states.h"

namespace {

// The length of the file at path, or -1 when there is none.
int32_t existingLength(const std::string& path) {
    const plat::HFile file = plat::lopen(path.c_str(), plat::FileAccess::Read);
    if (file < 0) return -1;
    const int32_t length = plat::llseek(file, 0, plat::SeekFrom::End);
    plat::lclose(file);
    return length;
}

int16_t managementOfSender(uint8_t zf1, int32_t announced, int32_t existing) {
    switch (zf1 & kZMgmtMask) {
    case kZMgmtAppend: return kManageAppend;
    case kZMgmtReplace: return kManageReplace;
    case kZMgmtNewerLonger: return announced > existing ? kManageReplace : kManageSkip;
    default: return kManageSkip; // protect, or a request this side cannot judge without dates
    }
}

} // namespace

void TakeFileManagement(Session* s) {
    const uint8_t zf0 = s->zHeaderBytes[3];
    // The user's override wins; kManageNone leaves the choice to the sender's request when the
    // file is opened.
    s->zManagement = s->zmodemOptions.receiveOverride != 0 ? s->zmodemOptions.receiveOverride : int16_t(kManageNone);
    s->zResume = zf0 == kZConvResume || s->zmodemOptions.resume != 0 ? 1 : 0;
    if (s->zResume == 0) s->zBinary = zf0 == kZConvBinary ? 1 : 0;
}

bool OpenZmodemFile(Session* s, const std::string& name) {
    const std::string path = ReceivePathOf(s, name);
    const int32_t existing = existingLength(path);
    s->transferFile = -1;
    s->filePosition = s->positionBase = 0;
    if (existing >= 0) {
        // Resume is tried before any management: 400 bytes held give filePosition 400 and base 0,
        // so the sender goes on from its byte 400.
        if (s->zResume) {
            s->transferFile = int16_t(plat::lopen(path.c_str(), plat::FileAccess::ReadWrite));
            s->filePosition = s->transferFile >= 0 ? plat::llseek(s->transferFile, 0, plat::SeekFrom::End) : 0;
            return s->transferFile >= 0;
        }
        int16_t management = s->zManagement;
        if (management == kManageNone)
            management = managementOfSender(s->zHeaderBytes[2], s->transferFileSize, existing);
        if (management == kManageAppend) {
            s->transferFile = int16_t(plat::lopen(path.c_str(), plat::FileAccess::ReadWrite));
            if (s->transferFile < 0) return false;
            // An append moves the base too: with 400 old bytes the sender still starts at 0, and
            // the total grows by 400.
            s->positionBase = s->filePosition = plat::llseek(s->transferFile, 0, plat::SeekFrom::End);
            s->transferFileSize += s->positionBase;
            return true;
        }
        if (management != kManageReplace) return false;
        s->transferFile = int16_t(plat::lcreat(path.c_str()));
        return s->transferFile >= 0;
    }
    s->transferFile = int16_t(plat::lcreatNew(path.c_str()));
    return s->transferFile >= 0;
}
