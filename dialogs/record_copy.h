#pragma once
// The settings dialogs edit a copy of their record in a movable memory block attached to
// the main window (and to the dialog) as property 101; the Session's record changes only
// when the caller takes the copy after OK.

#include "common/session.h"
#include "platform/dialog.h"
#include "platform/memory.h"
#include "platform/window.h"

#include <cstring>

inline constexpr uint16_t kRecordCopyProperty = 101;

// Runs the dialog on a copy of record and answers its result; after 1, edited holds the copy
// as the dialog left it. 0 when no block could be had.
template <typename Record>
int RunOnRecordCopy(Session* s, const Record& record, const plat::DialogTemplate& dialog, plat::DialogProc proc,
                    Record& edited) {
    const plat::HGlobal block = plat::globalAlloc(plat::gmem::moveable | plat::gmem::zeroInit, sizeof(Record));
    if (block == plat::HGlobal::None) return 0;
    std::memcpy(plat::globalLock(block), &record, sizeof(Record));
    plat::globalUnlock(block);
    plat::setProp(s->mainWindow, kRecordCopyProperty, plat::LParam(block));
    const int result = plat::dialogBoxIndirect(dialog, s->mainWindow, proc, plat::LParam(block));
    plat::removeProp(s->mainWindow, kRecordCopyProperty);
    if (result == 1) {
        std::memcpy(&edited, plat::globalLock(block), sizeof(Record));
        plat::globalUnlock(block);
    }
    plat::globalFree(block);
    return result;
}

// On wm::initDialog: the dialog keeps the block it was given as its own property 101.
inline void KeepRecordCopy(plat::Hwnd dialog, plat::LParam block) { plat::setProp(dialog, kRecordCopyProperty, block); }

// Inside the dialog procedure: the copy, locked for the length of one message.
template <typename Record>
class RecordCopy {
public:
    explicit RecordCopy(plat::Hwnd dialog)
        : m_block(plat::HGlobal(plat::getProp(dialog, kRecordCopyProperty))),
          m_record(static_cast<Record*>(plat::globalLock(m_block))) {}
    ~RecordCopy() { plat::globalUnlock(m_block); }
    RecordCopy(const RecordCopy&) = delete;
    RecordCopy& operator=(const RecordCopy&) = delete;
    Record& operator*() const { return *m_record; }
    Record* operator->() const { return m_record; }

private:
    plat::HGlobal m_block;
    Record* m_record;
};
