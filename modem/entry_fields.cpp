/*
 * Checks and transfers the entry fields that directory dialogs share. Each Check function answers
 * 0 for a good value or the number of the message that refuses it, and ReadEntryFields passes a
 * refusal to FieldError with the field concerned. Lengths are measured against the record's fields
 * less one byte for the ending zero.
 */
#include "modem/entry_fields.h"

#include "dialogs/field_error.h"
#include "kit/util/util_api.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/files.h"
#include "platform/resources.h"
#include "platform/window.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr uint16_t kScriptMissing = 5008, kBadNumber = 5012, kBadTitle = 5014, kBadFileName = 5024;
constexpr unsigned kFirstProtocolName = 4010;
constexpr int kProtocols = 9;
// Protocols above this one, 7 and 8, have options to configure.
constexpr int16_t kLastPlainProtocol = 6; // YModem G

constexpr size_t kTitleLength = sizeof(DirectoryEntry::title) - 1;
constexpr size_t kNumberLength = sizeof(DirectoryEntry::phoneNumber) - 1;
constexpr size_t kScriptLength = sizeof(DirectoryEntry::logonScript) - 1;
constexpr char kScriptExtension[] = "OSP";

bool readable(const std::string& path) {
    const plat::HFile file = plat::lopen(path.c_str(), plat::FileAccess::Read);
    if (file == plat::kBadFile) return false;
    plat::lclose(file);
    return true;
}

template <size_t N>
void setText(char (&field)[N], const std::string& text) {
    // The zeros end the text and clear what a longer one left behind; at most N - 1 bytes are
    // copied over them.
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

} // namespace

uint16_t CheckTitle(const std::string& title) {
    return title.size() > kTitleLength || !ISVALIDTITLE(title.c_str()) ? kBadTitle : 0;
}

uint16_t CheckPhoneNumber(const std::string& number) {
    return number.size() > kNumberLength || number.find('~') != std::string::npos ? kBadNumber : 0;
}

uint16_t CheckLogonScript(const Session* s, std::string& name) {
    if (name.empty()) return 0;
    if (name.size() > kScriptLength || name.find('~') != std::string::npos) return kBadFileName;
    // A writable copy with room for an added extension. What ISVALIDFILENAME leaves in it becomes
    // the name, so the length is tested again afterwards.
    char checked[sizeof(DirectoryEntry::logonScript) + sizeof kScriptExtension + 1];
    std::snprintf(checked, sizeof checked, "%s", name.c_str());
    if (ISVALIDFILENAME(checked, kScriptExtension)) {
        name = checked;
        return name.size() > kScriptLength ? kBadFileName : 0;
    }
    // A name ISVALIDFILENAME turns down still passes if it can be opened: as it stands when it
    // begins with "/", otherwise below the script directory.
    std::string path(s->pathScript, strnlen(s->pathScript, sizeof s->pathScript));
    if (!path.empty() && path.back() != '/') path += '/';
    return readable(name.front() == '/' ? name : path + name) ? 0 : kScriptMissing;
}

std::string FieldText(plat::Hwnd dialog, unsigned field) {
    char text[kEntryEditLimit + 2] = {};
    plat::getDlgItemText(dialog, field, text, sizeof text);
    return text;
}

void FillProtocolList(plat::Hwnd dialog, unsigned list) {
    for (int i = 0; i < kProtocols; ++i) {
        char name[32];
        // String numbers follow the protocol codes, 4010 to 4018, so the order of the list is the
        // order of the codes.
        plat::loadString(plat::kProgramInstance, kFirstProtocolName + unsigned(i), name, sizeof name);
        plat::sendDlgItemMessage(dialog, list, plat::lb::addString, 0, plat::LParam(name));
    }
}

void EnableConfigure(plat::Hwnd dialog, unsigned protocolList, unsigned configureButton) {
    const plat::LResult protocol = plat::sendDlgItemMessage(dialog, protocolList, plat::lb::getCurSel, 0, 0);
    // With nothing selected the answer is negative, which turns the button off as well.
    plat::enableWindow(plat::getDlgItem(dialog, configureButton), protocol > kLastPlainProtocol);
}

bool ReadEntryFields(const Session* s, plat::Hwnd dialog, unsigned numberField, unsigned scriptField,
                     unsigned protocolList, DirectoryEntry& entry) {
    const std::string number = FieldText(dialog, numberField);
    if (const uint16_t refusal = CheckPhoneNumber(number)) {
        FieldError(s, dialog, numberField, refusal);
        return false;
    }
    std::string script = FieldText(dialog, scriptField);
    if (const uint16_t refusal = CheckLogonScript(s, script)) {
        FieldError(s, dialog, scriptField, refusal);
        return false;
    }
    // Nothing is written to entry before both checks have passed, so a refusal leaves it whole.
    setText(entry.logonScript, script);
    const plat::LResult protocol = plat::sendDlgItemMessage(dialog, protocolList, plat::lb::getCurSel, 0, 0);
    // Without a selection the entry keeps the protocol it had.
    if (protocol >= 0 && protocol < kProtocols) entry.protocol = int16_t(protocol);
    setText(entry.phoneNumber, number);
    return true;
}
