/*
 * Answers profile queries from the running desktop: printers from the platform's printer list,
 * time settings from the Qt system locale, and one fixed serial setting. Nothing is cached, so
 * each query reflects the current printers and locale. platformValue() answers a single key and
 * platformKeys() lists the names it can answer, so a key added to one belongs in the other too.
 * File, section and key must not be null, because strcasecmp compares them directly.
 */
#include "platform/profile/platform_defaults.h"

#include "platform/print.h"

#include <QLocale>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QString>

#include <strings.h>

namespace plat::profile {
namespace {

bool is(const char* a, const char* b) { return strcasecmp(a, b) == 0; }

// "devices" keys: printer name = "driver,port".
std::vector<std::string> printerNames() {
    std::vector<std::string> names;
    for (const PrinterInfo& printer : availablePrinters()) names.push_back(printer.device);
    return names;
}

std::string driverAndPort(const PrinterInfo& printer) { return printer.driver + "," + printer.port; }

// The result points into the caller's vector, so that vector must outlive its use.
const PrinterInfo* findPrinter(const std::vector<PrinterInfo>& printers, const char* name) {
    for (const PrinterInfo& printer : printers)
        if (is(printer.device.c_str(), name)) return &printer;
    return nullptr;
}

// The desktop's default printer, else the PDF printer (always the last one).
std::string defaultDevice() {
    const std::vector<PrinterInfo> printers = availablePrinters();
    const PrinterInfo* printer = findPrinter(printers, QPrinterInfo::defaultPrinterName().toStdString().c_str());
    // back() needs at least one printer in the list.
    if (!printer) printer = &printers.back();
    return printer->device + "," + driverAndPort(*printer);
}

// Qt writes the morning or afternoon marker as "AP" or "ap": "h:mm AP" is a twelve-hour format,
// "HH:mm" is not.
bool twelveHourClock(const QString& format) { return format.contains(QLatin1String("ap"), Qt::CaseInsensitive); }

std::optional<std::string> intlValue(const char* key) {
    QLocale locale = QLocale::system();
    QString format = locale.timeFormat(QLocale::ShortFormat);
    bool twelve = twelveHourClock(format);
    if (is(key, "iTime")) return twelve ? "0" : "1";
    // A doubled hour letter at the start means a leading zero: "HH:mm" gives "1", "h:mm AP" gives
    // "0".
    if (is(key, "iTLZero")) return format.startsWith(QLatin1String("hh"), Qt::CaseInsensitive) ? "1" : "0";
    if (is(key, "sTime")) {
        // The separator is the first character after the hour that is not a letter, so "HH.mm"
        // gives ".". A format without an hour skips the loop and gives ":".
        qsizetype hour = format.indexOf(QRegularExpression(QStringLiteral("[hH]")));
        for (qsizetype i = hour; hour >= 0 && i < format.size(); ++i)
            if (!format[i].isLetter()) return QString(format[i]).toStdString();
        return ":";
    }
    // With a 24-hour clock this is an empty value, not a missing one, so the caller's default is
    // not used.
    if (is(key, "s1159")) return twelve ? locale.amText().toStdString() : "";
    if (is(key, "s2359")) return twelve ? locale.pmText().toStdString() : "";
    return std::nullopt;
}

} // namespace

std::optional<std::string> platformValue(const char* file, const char* section, const char* key) {
    if (is(file, kSystemIni)) {
        if (is(section, "386enh") && is(key, "commdrv30")) return "false";
        return std::nullopt;
    }
    // Any file name other than system.ini gets the answers below.
    if (is(section, "windows") && is(key, "device")) return defaultDevice();
    if (is(section, "devices")) {
        const std::vector<PrinterInfo> printers = availablePrinters();
        if (const PrinterInfo* printer = findPrinter(printers, key)) return driverAndPort(*printer);
        return std::nullopt;
    }
    if (is(section, "intl")) return intlValue(key);
    return std::nullopt;
}

std::vector<std::string> platformKeys(const char* file, const char* section) {
    if (is(file, kSystemIni))
        return is(section, "386enh") ? std::vector<std::string>{"commdrv30"} : std::vector<std::string>{};
    if (is(section, "windows")) return {"device"};
    if (is(section, "devices")) return printerNames();
    if (is(section, "intl")) return {"iTime", "iTLZero", "sTime", "s1159", "s2359"};
    return {};
}

} // namespace plat::profile
