/*
 * Serves three commands that hand work on to other parts of the program or to another program.
 * PasteFromFile loads a file into a memory block and sets the paste fields of the session, from
 * which the text is typed later. RecordScriptCommand stores a file name and starts the recorder,
 * and StartScriptEditor launches the configured editor.
 */
#include "app/file_commands.h"

#include "app/bar_texts.h"
#include "app/online_loop.h"
#include "dialogs/file_pickers.h"
#include "kit/util/util_api.h"
#include "platform/file_search.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "platform/mouse.h"
#include "platform/msgbox.h"
#include "platform/system.h"
#include "script/script_engine.h"

#include <cstdio>
#include <string>

namespace {

constexpr uint16_t kTextPressEscape = 2582;
constexpr uint16_t kTextEditorNotFound = 5016;

// The whole file in a new block with a terminating zero byte; None when it cannot be read.
plat::HGlobal ReadWholeFile(const char* path, uint32_t& length) {
    const plat::HFile file = plat::lopen(path, plat::FileAccess::Read);
    if (file == plat::kBadFile) return plat::HGlobal::None;
    const int32_t size = plat::llseek(file, 0, plat::SeekFrom::End);
    plat::HGlobal block = plat::HGlobal::None;
    // The size is the offset of the file's end, so the position must go back to 0 before reading.
    // One byte more is allocated for the closing zero.
    if (size >= 0 && plat::llseek(file, 0, plat::SeekFrom::Start) == 0)
        block = plat::globalAlloc(plat::gmem::moveable, uint32_t(size) + 1);
    if (block != plat::HGlobal::None) {
        auto* bytes = static_cast<uint8_t*>(plat::globalLock(block));
        // A read shorter than the size counts as a failure, and the block is given up instead of
        // returning part of the file.
        const bool whole = plat::lread(file, bytes, uint32_t(size)) == size;
        bytes[size] = 0;
        plat::globalUnlock(block);
        if (!whole) block = plat::globalFree(block);
    }
    plat::lclose(file);
    // The closing zero is not counted. The value means something only when a block is returned,
    // which the caller checks first.
    length = uint32_t(size);
    return block;
}

} // namespace

void PasteFromFile(Session* s) {
    char path[kFilePropertySize];
    if (!PickFile(s, FilePicker::PasteFrom, "*.*", path, sizeof path)) return;
    uint32_t length = 0;
    const plat::HGlobal text = ReadWholeFile(path, length);
    if (text == plat::HGlobal::None) {
        plat::messageBeep(0);
        return;
    }
    EndPaste(s); // a paste still running gives way to the new one
    // The session takes over the block. The old paste was ended only after the new file had been
    // read, so a cancelled picker or an unreadable file leaves a running paste alone.
    s->pasteSource = text;
    s->pasteLength = length;
    s->pastePosition = 0;
    s->inEscape = 0;
    s->abortRequested = 0;
    ShowStatusString(s, kTextPressEscape);
}

// The picker's directory list makes the script path current; the answer is a bare name in it.
void RecordScriptCommand(Session* s) {
    const std::string spec = s->pathScript[0] ? std::string(s->pathScript) + "/*.OSP" : "*.OSP";
    char name[kFilePropertySize];
    if (!PickFile(s, FilePicker::RecordScript, spec.c_str(), name, sizeof name)) return;
    // The recorder gets no name in the call below, so the field has to be filled first.
    std::snprintf(s->recorderFileName, sizeof s->recorderFileName, "%s", name);
    ScriptRecord(kRecordStart, s, nullptr, 0);
}

void StartScriptEditor(Session* s) {
    const plat::HCursor previous = plat::setCursor(plat::loadCursor(plat::StandardCursor::Wait));
    const bool started = plat::startProgram(s->Editor);
    // Restored before the error box, so the box does not appear under the wait cursor.
    plat::setCursor(previous);
    if (!started) ERRORBOX(s->mainWindow, s->instance, kTextEditorNotFound);
}
