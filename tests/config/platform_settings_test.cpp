/*
 * Checks how ReadPlatformSettings fills the version and printer fields of a session from the
 * system.ini and win.ini that a test puts in its home. Each read() starts from a new zeroed
 * session, so a test can replace a file and read again without old values showing through.
 */
#include "app/config.h"

#include "common/session.h"
#include "platform/system.h"
#include "tests/profile/test_home.h"
#include "tests/support/zeroed_session.h"

#include <cstring>
#include <memory>

namespace {

class PlatformSettings : public TestHome {
protected:
    std::unique_ptr<Session> read() {
        auto session = ZeroedSession();
        ReadPlatformSettings(session.get());
        return session;
    }
};

// Only the whole word true, in small or capital letters, gives version 0; yes or a repeated true
// leaves the platform's own version.
TEST_F(PlatformSettings, TheSerialDriverFormFollowsCommdrv30) {
    struct Case {
        const char* file;
        int32_t version;
    } cases[] = {
        {"", int32_t(plat::platformVersion())},
        {"[386enh]\ncommdrv30=true\n", 0},
        {"[386enh]\ncommdrv30=TRUE\n", 0},
        {"[386enh]\ncommdrv30=yes\n", int32_t(plat::platformVersion())},
        {"[386enh]\ncommdrv30=truetruetrue\n", int32_t(plat::platformVersion())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        put("system.ini", c.file);
        EXPECT_EQ(read()->windowsVersion, c.version);
    }
}

TEST_F(PlatformSettings, TheDefaultPrinterIsSplitIntoItsFields) {
    put("win.ini", "[windows]\ndevice=LaserJet 4,HPPCL,LPT1:\n");
    auto s = read();
    EXPECT_STREQ(s->printerName, "LaserJet 4");
    EXPECT_STREQ(s->printerDriver, "HPPCL.DRV");
    EXPECT_STREQ(s->printerPort, "LPT1:");
    // A desktop queue name of 60 characters is kept whole; a longer one is cut to the field.
    put("win.ini", "[windows]\ndevice=" + std::string(60, 'N') + ",HPPCL,LPT1:\n");
    EXPECT_EQ(std::string(read()->printerName), std::string(60, 'N'));
    put("win.ini", "[windows]\ndevice=" + std::string(200, 'N') + ",ABCDEFGHIJKLMNOP,P\n");
    s = read();
    EXPECT_EQ(std::string(s->printerName), std::string(sizeof s->printerName - 1, 'N'));
    // The driver name is cut to eight letters before .DRV is added, so the sixteen given become
    // ABCDEFGH.DRV.
    EXPECT_STREQ(s->printerDriver, "ABCDEFGH.DRV");
    EXPECT_STREQ(s->printerPort, "P");
}

// No win.ini is put here, so the test asks only for some name and a driver with .DRV in it.
TEST_F(PlatformSettings, WithoutAFileThePlatformNamesAPrinter) {
    auto s = read();
    EXPECT_NE(s->printerName[0], '\0');
    EXPECT_NE(std::strstr(s->printerDriver, ".DRV"), nullptr);
}

} // namespace
