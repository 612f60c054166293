// Printer drivers as the program reaches them: by file name, with their settings dialog.
#include "platform/print.h"
#include "platform/print_job.h"

#include "platform/msgbox.h"

#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cstring>
#include <map>
#include <string>

namespace plat {
namespace {

constexpr uint16_t kFirstLibrary = 32;
constexpr uint16_t kFileNotFound = 2;

// The drivers there are, by name without ".DRV"; a handle is kFirstLibrary + index.
const char* const kDrivers[] = {"QPRINT", "PDF"};

// Runs the page dialog modally on Qt's own event loop, without using the owner window.
int deviceMode(Hwnd, HInstance library, const char* device, const char*) {
    QPrinter printer(QPrinter::HighResolution);
    // Indexes the table without a range check of its own, so the handle must come from
    // loadLibrary: 32 gives "QPRINT", 33 "PDF".
    bool pdf = std::strcmp(kDrivers[uint16_t(library) - kFirstLibrary], "PDF") == 0;
    if (pdf) {
        printer.setOutputFormat(QPrinter::PdfFormat);
    } else {
        printer.setPrinterName(QString::fromLocal8Bit(device ? device : ""));
    }
    printer.setPageLayout(printerLayout(device ? device : ""));
    QPageSetupDialog dialog(&printer);
    // Leaving here on anything but OK keeps the stored layout as it was.
    if (dialog.exec() != QDialog::Accepted) {
        return id::cancel;
    }
    // Writes through the returned reference, so the next call for this device name starts from
    // these settings.
    printerLayout(device ? device : "") = printer.pageLayout();
    return id::ok;
}

bool isDriver(HInstance library) {
    // The upper bound follows the table's length, so a driver added there is accepted without a
    // change here.
    return uint16_t(library) >= kFirstLibrary && uint16_t(library) < kFirstLibrary + std::size(kDrivers);
}

} // namespace

QPageLayout& printerLayout(const std::string& device) {
    static std::map<std::string, QPageLayout> layouts;
    // The desktop is asked for a printer's paper size only once per name; afterwards the kept
    // entry answers.
    auto it = layouts.find(device);
    if (it == layouts.end()) {
        QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(device));
        QPageSize size = info.isNull() ? QPageSize(QPageSize::A4) : info.defaultPageSize();
        it = layouts.emplace(device, QPageLayout(size, QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                                 QPageLayout::Millimeter)).first;
    }
    return it->second;
}

HInstance loadLibrary(const char* name) {
    std::string n = name ? name : "";
    if (size_t dot = n.find('.'); dot != std::string::npos) {
        n.resize(dot);
    }
    for (size_t i = 0; i < std::size(kDrivers); ++i) {
        if (QString::fromStdString(n).compare(kDrivers[i], Qt::CaseInsensitive) == 0) {
            // The position in the table fixes the handle, so reordering the names changes which
            // driver a handle means.
            return HInstance(kFirstLibrary + i);
        }
    }
    return HInstance(kFileNotFound);
}

// Drivers are not counted or released, so freeing the same handle twice answers true both times.
bool freeLibrary(HInstance library) { return isDriver(library); }

DeviceModeProc getProcAddress(HInstance library, const char* name) {
    // The handle is checked before deviceMode is given out, as that function relies on a valid
    // one.
    if (!isDriver(library) || name == nullptr || std::strcmp(name, "DeviceMode") != 0) {
        return nullptr;
    }
    return deviceMode;
}

} // namespace plat
