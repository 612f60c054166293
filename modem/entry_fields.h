#pragma once
// The typed fields of a directory entry (title, number, logon script), checked the same way
// by the Directory, Add Record and Session dialogs. A text too long for its field is refused,
// never cut, and none may hold the tilde the configuration file uses as its text delimiter.

#include "common/session.h"
#include "platform/types.h"

#include <cstdint>
#include <string>

// The edits accept more than the fields hold, so a longer text reaches the check.
inline constexpr unsigned kEntryEditLimit = 105;

// 0 when text can be a title, else the message that refuses it.
uint16_t CheckTitle(const std::string& title);
// 0 when text can be a phone number (any dial string the modem takes), else the message.
uint16_t CheckPhoneNumber(const std::string& number);
// 0 when name (empty: no logon script) can be stored; a name without extension gets ".OSP"
// and need not exist, any other name must be a file of the script path. Else the message.
uint16_t CheckLogonScript(const Session* s, std::string& name);

// The text of a dialog field, however long.
std::string FieldText(plat::Hwnd dialog, unsigned field);

// The protocol names of strings 4010 to 4018 into a list box.
void FillProtocolList(plat::Hwnd dialog, unsigned list);

// "Configure..." is enabled only for the protocols that have options (ZModem and Kermit).
void EnableConfigure(plat::Hwnd dialog, unsigned protocolList, unsigned configureButton);

// Reads the number, the logon script and the protocol of the dialog into entry. False, after
// the field's error message, when one of them is refused; entry is then unchanged.
bool ReadEntryFields(const Session* s, plat::Hwnd dialog, unsigned numberField, unsigned scriptField,
                     unsigned protocolList, DirectoryEntry& entry);
