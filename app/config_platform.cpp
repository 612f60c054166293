/*
 * Fills session fields from the platform's profile strings: the serial driver setting or platform
 * version goes into windowsVersion, and the default printer's entry is split into name, driver and
 * port.
 */
#include "app/config.h"

#include "common/session.h"
#include "kit/util/util_api.h"
#include "platform/profile.h"
#include "platform/system.h"

#include <cctype>
#include <cstring>

namespace {

void ReadSerialDriverForm(Session* session) {
    char value[10];
    plat::getSystemProfileString("386enh", "commdrv30", "false", value, sizeof value);
    for (char* p = value; *p; ++p) *p = char(std::tolower(static_cast<unsigned char>(*p)));
    // Zero stands for a commdrv30 entry of "true" in whatever letter case; a missing entry reads
    // as "false" and stores the platform's version.
    session->windowsVersion = std::strcmp(value, "true") == 0 ? 0 : int32_t(plat::platformVersion());
}

// "name,driver,port"; the driver is kept with ".DRV" appended, inside its field.
void ReadDefaultPrinter(Session* session) {
    char device[sizeof session->printerName + sizeof session->printerDriver + sizeof session->printerPort + 2];
    plat::getProfileString("windows", "device", ",,,", device, sizeof device);
    // The suffix is 4 characters, so the driver is scanned into a field 4 bytes short and the
    // strcat below has its room.
    constexpr size_t kSuffix = sizeof ".DRV" - 1;
    const ScanTarget fields[] = {ScanInto(session->printerName),
                                 ScanText(session->printerDriver, sizeof session->printerDriver - kSuffix),
                                 ScanInto(session->printerPort)};
    ScanFields(device, "%s,%s,%s", std::span<const ScanTarget>(fields));
    std::strcat(session->printerDriver, ".DRV");
}

} // namespace

void ReadPlatformSettings(Session* session) {
    ReadSerialDriverForm(session);
    ReadDefaultPrinter(session);
}
