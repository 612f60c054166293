// Printer drivers as the program reaches them: by file name, with their settings dialog.
#include "platform/print.h"
#include "platform/print/job.h"

#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/print_testing.h"
#include "platform/queue.h"
#include "platform/system.h"
#include "platform/window.h"

#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cstring>
#include <map>
#include <string>
#include <utility>

namespace plat {
namespace {

constexpr uint16_t kFirstLibrary = 32;
constexpr uint16_t kFileNotFound = 2;

// The drivers there are, by name without ".DRV"; a handle is kFirstLibrary + index.
const char* const kDrivers[] = {"QPRINT", "PDF"};

struct Answer {
    // 0 means no answer is waiting, and the dialog stays open for the user.
    int id = 0;
    int afterMs = 0;
};
Answer g_answer; // a test's answer for the next settings dialog

// Runs the desktop's dialog on the program's queue until it is closed, the owner disabled
// meanwhile (as a modal dialog of ours would be).
int runSettingsDialog(QDialog& dialog, Hwnd owner) {
    // Remembered so that an owner already disabled by someone else is not enabled at the end.
    bool ownerWasEnabled = isWindow(owner) && isWindowEnabled(owner);
    if (ownerWasEnabled) {
        enableWindow(owner, false);
    }
    // -1 stands for still open; the finished signal replaces it with the dialog's result, 0 or
    // more, which ends the loop.
    int result = -1;
    QObject::connect(&dialog, &QDialog::finished, &dialog, [&result](int r) { result = r; });
    dialog.show();
    // Taking the answer also clears it, so it serves one dialog only.
    Answer answer = std::exchange(g_answer, Answer{});
    uint32_t answerAt = tickCount() + uint32_t(answer.afterMs);
    bool quitSeen = false;
    int quitCode = 0;
    while (result < 0) {
        // The signed difference survives a wrap of the tick count: with answerAt 5 and a tick of
        // 4294967290 it is -11, so the loop keeps waiting.
        if (answer.id && int32_t(tickCount() - answerAt) >= 0) {
            dialog.done(answer.id == id::ok ? QDialog::Accepted : QDialog::Rejected);
            break;
        }
        Message msg;
        if (!peekMessage(msg, PeekMode::Remove)) {
            continue;
        }
        if (msg.message == wm::quit) {
            quitSeen = true;
            quitCode = int(msg.wParam);
            dialog.reject();
            break;
        }
        translateMessage(msg);
        dispatchMessage(msg);
    }
    dialog.hide();
    // Messages dispatched in the loop may have destroyed the owner, so it is checked again.
    if (ownerWasEnabled && isWindow(owner)) {
        enableWindow(owner, true);
    }
    if (quitSeen) {
        // The loop took the quit message off the queue; posting it again with its code lets the
        // program's outer loop end too.
        postQuitMessage(quitCode);
    }
    return dialog.result() == QDialog::Accepted ? id::ok : id::cancel;
}

// Shows the page settings for one printer, starting from its kept layout.
int deviceMode(Hwnd owner, HInstance library, const char* device, const char*) {
    std::string name = device ? device : "";
    QPrinter printer(QPrinter::HighResolution);
    // The handle must be one that isDriver accepts, since it indexes the table directly: 33 - 32 =
    // 1 is "PDF".
    if (std::strcmp(kDrivers[uint16_t(library) - kFirstLibrary], "PDF") == 0) {
        printer.setOutputFormat(QPrinter::PdfFormat);
    } else {
        printer.setPrinterName(QString::fromStdString(name));
    }
    printer.setPageLayout(printerLayout(name));
    QPageSetupDialog dialog(&printer);
    int answer = runSettingsDialog(dialog, owner);
    if (answer == id::ok) {
        // Stored on OK only, so Cancel keeps the earlier layout. createDc reads the same entry for
        // later contexts.
        printerLayout(name) = printer.pageLayout();
    }
    return answer;
}

bool isDriver(HInstance library) {
    // With two drivers this accepts 32 and 33.
    return uint16_t(library) >= kFirstLibrary && uint16_t(library) < kFirstLibrary + std::size(kDrivers);
}

} // namespace

// Answers a reference into the map, so assigning to it changes the kept settings. References to
// std::map entries stay valid when other printers are added.
QPageLayout& printerLayout(const std::string& device) {
    static std::map<std::string, QPageLayout> layouts;
    auto it = layouts.find(device);
    if (it == layouts.end()) {
        QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(device));
        // A name the desktop does not know as a printer gets A4.
        QPageSize size = info.isNull() ? QPageSize(QPageSize::A4) : info.defaultPageSize();
        it = layouts
                 .emplace(device,
                          QPageLayout(size, QPageLayout::Portrait, QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter))
                 .first;
    }
    return it->second;
}

HInstance loadLibrary(const char* name) {
    std::string n = name ? name : "";
    if (size_t dot = n.find('.'); dot != std::string::npos) {
        n.resize(dot);
    }
    for (size_t i = 0; i < std::size(kDrivers); ++i) {
        // Case is ignored and the extension already cut: "pdf.drv" becomes "pdf", matches index 1
        // and gives handle 33.
        if (QString::fromStdString(n).compare(kDrivers[i], Qt::CaseInsensitive) == 0) {
            return HInstance(kFirstLibrary + i);
        }
    }
    return HInstance(kFileNotFound);
}

// Nothing is unloaded; the handle stays usable and the answer only says whether it names a driver.
bool freeLibrary(HInstance library) { return isDriver(library); }

DeviceModeProc getProcAddress(HInstance library, const char* name) {
    // Unlike driver names, the entry name must match in case.
    if (!isDriver(library) || name == nullptr || std::strcmp(name, "DeviceMode") != 0) {
        return nullptr;
    }
    return deviceMode;
}

namespace harness {

// A second call before a dialog opens replaces the first answer.
void answerNextDeviceMode(int buttonId, int afterMs) { g_answer = Answer{buttonId, afterMs}; }

} // namespace harness
} // namespace plat
