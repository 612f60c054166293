/*
 * Reads the system-wide settings, where some values are built in and others come from win.ini or
 * system.ini in the program directory. The tests first ask with no such file present, then write
 * one and ask again, so they show which source wins. The files are read afresh on the later call,
 * with no reload step in between.
 */
#include "platform/profile.h"
#include "tests/profile/test_home.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

class PlatformProfile : public TestHome {};

std::string profileString(const char* section, const char* key, const char* def = "") {
    char buffer[128];
    plat::getProfileString(section, key, def, buffer, sizeof buffer);
    return buffer;
}

std::vector<std::string> keyList(const char* section) {
    char buffer[2048];
    plat::getProfileString(section, nullptr, "", buffer, sizeof buffer);
    std::vector<std::string> keys;
    // The names stand one after another, each ended by a zero, and an empty name ends the list.
    for (const char* p = buffer; *p; p += std::strlen(p) + 1) keys.emplace_back(p);
    return keys;
}

TEST_F(PlatformProfile, SerialDriverChoiceDefaultsToFalse) {
    char buffer[10];
    plat::getSystemProfileString("386enh", "commdrv30", "x", buffer, sizeof buffer);
    // The caller's default "x" does not come back, because this key has a built-in value that only
    // the file replaces.
    EXPECT_STREQ(buffer, "false");
    put("system.ini", "[386enh]\ncommdrv30=true\n");
    plat::getSystemProfileString("386enh", "commdrv30", "x", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "true");
}

TEST_F(PlatformProfile, PrintersIncludePrintToPdf) {
    std::vector<std::string> printers = keyList("devices");
    ASSERT_FALSE(printers.empty());
    EXPECT_EQ(printers.back(), "Print to PDF");
    EXPECT_EQ(profileString("devices", "Print to PDF"), "PDF,FILE:");
    std::string device = profileString("windows", "device", ",,,");
    // The value has three fields and so two commas. The default passed in has three commas, so it
    // cannot pass for a real answer.
    EXPECT_EQ(std::count(device.begin(), device.end(), ','), 2) << device;
}

TEST_F(PlatformProfile, TimeSettingsComeFromTheLocaleUnlessTheFileSaysOtherwise) {
    std::string separator = profileString("intl", "sTime", "?");
    EXPECT_EQ(separator.size(), 1u);
    // The default 7 lies outside the two valid answers, so a key without a value would show.
    int iTime = plat::getProfileInt("intl", "iTime", 7);
    EXPECT_TRUE(iTime == 0 || iTime == 1);
    put("win.ini", "[intl]\niTime=0\nsTime=.\ns1159=vorm\n");
    EXPECT_EQ(plat::getProfileInt("intl", "iTime", 7), 0);
    EXPECT_EQ(profileString("intl", "sTime"), ".");
    EXPECT_EQ(profileString("intl", "s1159"), "vorm");
    EXPECT_EQ(profileString("intl", "sShortDate", "M/dd/yy"), "M/dd/yy");
}

TEST_F(PlatformProfile, OtherSectionsOfWinIniAreReadAsWritten) {
    put("win.ini", "[ports]\nCOM1=exec:/bin/sh\n");
    EXPECT_EQ(profileString("ports", "COM1"), "exec:/bin/sh");
    EXPECT_EQ(profileString("ports", "COM2", "none"), "none");
}

} // namespace
