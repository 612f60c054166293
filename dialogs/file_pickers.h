#pragma once
// The program's file pickers on the dialog manager's directory lists. Path pickers choose a
// file anywhere (Copy To, Paste From, Open Log) or a script to record in the current
// directory; name pickers choose a bare file name of one kind in a fixed directory. The
// request and the answer pass through a 128-byte block that is the main window's property
// 100 while the picker is open.

#include "common/session.h"
#include "platform/types.h"

#include <cstdint>

inline constexpr uint16_t kFileProperty = 100;
inline constexpr int kFilePropertySize = 128;

// The caption's string number names the picker.
enum class FilePicker : uint16_t {
    CopyTo = 2526, // a file created or truncated: its full path
    OpenLog = 2528, // a log file, kept for appending or emptied: its full path
    RecordScript = 2530, // a script file created in the current directory: its bare name
    PasteFrom = 2532, // an existing file: its full path
    SendFile = 2536, // an existing file to send: its full path
    ReceiveFile = 2538, // a file created or truncated to receive into: its full path
    DirectoryFile = 2566, // a "*.dr1" name in the directory path
    ScriptFile = 2568, // a "*.osp" name in the script path
    HostFile = 2604, // a "*.hst" name in the script path
};

// Runs the picker with spec ("*.*", "*.LOG", ...) as the starting specification or name.
// Answers 1 with the answer in out (size bytes), 0 after Cancel.
int16_t PickFile(Session* s, FilePicker picker, const char* spec, char* out, int size);

// A browse button of another dialog: the text of its edit (at most 13 bytes) starts a name
// picker, and the chosen name goes back into the edit. Answers the picker's result.
int16_t BrowseFileName(Session* s, plat::Hwnd dialog, unsigned editId, FilePicker picker);
