// The modem database: the shipped file, the loader's rules and its bad input, and the
// commands built from the settings.

#include "../support/zeroed_session.h"
#include "modem/modem_commands.h"
#include "modem/modem_database.h"
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Checks how modem entries are parsed from text, how the database file is created and loaded, and
// how modem commands are put together from settings. The parser tests work on strings alone, while
// the file test goes through modems.dat in the program directory. There the file is seeded,
// replaced by a user's version and loaded into the list that ModemDatabase() returns. The command
// tests need only a zeroed session and a settings structure.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(ModemDatabase, ReadsEntriesKeysInAnyCaseAndKeepsTheValuesCase) {
    // A MODEM line opens an entry and the lines after it fill that entry. The first reset has no
    // entry to go to and leaves no trace. When a key is repeated the last one counts, so the init
    // string ends as AT&C1&D2. Lines without an equals sign and unknown keys are skipped.
    const auto modems = ParseModemDatabase("reset=ATZ9\n"
                                           "Modem=First Modem\n"
                                           "rEsEt=AT&f\n"
                                           "init=AT&c1\n"
                                           "INIT=AT&C1&D2\n"
                                           "SoftV42=3\n"
                                           "MODEM=Second\n"
                                           "MODEM=Third\n"
                                           "no equals sign\n"
                                           "RESET=\n"
                                           "OTHER=ignored\r\n");
    ASSERT_EQ(modems.size(), 3u);
    EXPECT_STREQ(modems[0].name, "First Modem");
    EXPECT_STREQ(modems[0].reset, "AT&f");
    EXPECT_STREQ(modems[0].init, "AT&C1&D2");
    EXPECT_EQ(modems[0].softV42, 3);
    EXPECT_STREQ(modems[1].name, "Second");
    // "Second" has no reset line of its own, so the field is empty and does not inherit AT&f from
    // the entry before.
    EXPECT_STREQ(modems[1].reset, "");
    EXPECT_STREQ(modems[2].name, "Third");
}

TEST(ModemDatabase, BadInputGivesLimitsNeverACrash) {
    struct Case {
        const char* name;
        std::string text;
        size_t entries;
        std::string firstName;
    };
    std::string many;
    for (int i = 1; i <= 1000; ++i)
        many += "MODEM=Modem " + std::to_string(i) + "\nRESET=ATZ" + std::to_string(i) + "\n";
    std::string junk;
    // 37 is odd, so the sequence runs through all 256 byte values before repeating; zeros, line
    // ends and equals signs all turn up among the junk.
    for (int i = 0; i < 5000; ++i) junk += char((i * 37) % 256);
    // Text that names no modem still gives one entry, with an empty name, so the loop below can
    // look at the first entry in each case. A name keeps 63 characters and its terminator.
    const Case cases[] = {
        {"no lines with =", "just text\nmore text\n", 1, ""},
        {"a 10 KB line is read in pieces", std::string(10240, 'x') + "\nMODEM=After\n", 1, "After"},
        {"a long name is cut to its field", "MODEM=" + std::string(200, 'N') + "\n", 1, std::string(63, 'N')},
        {"1,000 modems keep the first 300", many, 300, "Modem 1"},
        {"binary junk", junk, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto modems = ParseModemDatabase(c.text);
        EXPECT_EQ(modems.size(), c.entries);
        EXPECT_EQ(std::string(modems[0].name).substr(0, c.firstName.size()), c.firstName);
    }
    // The 301st modem and its lines leave the 300th as it was.
    const auto modems = ParseModemDatabase(many);
    EXPECT_STREQ(modems[299].name, "Modem 300");
    // If the lines of refused modems still went to the last entry kept, this would read ATZ1000.
    EXPECT_STREQ(modems[299].reset, "ATZ300");
}

TEST(ModemDatabase, ShippedFileStartsWithTheBuiltInModemAndIsNeverOverwritten) {
    const std::string directory = plat::programDirectory();
    const std::string path = directory + "/modems.dat";
    // Seeding does nothing when the file exists, so an earlier copy has to go first.
    std::remove(path.c_str());
    ASSERT_TRUE(SeedModemDatabase(directory));
    const auto modems = ParseModemDatabase(fileText(path));
    ASSERT_GE(modems.size(), 6u);
    EXPECT_STREQ(modems[0].name, "Ostrapine Built-in Modem");
    EXPECT_STREQ(modems[1].name, "Hayes Compatible");
    for (const ModemEntry& m : modems) {
        SCOPED_TRACE(m.name);
        EXPECT_STREQ(m.reset, "ATZ");
        // The init command is made by appending to this string, so the string itself must bring
        // the AT prefix.
        EXPECT_EQ(std::strncmp(m.init, "AT", 2), 0);
    }
    std::ofstream(path) << "MODEM=Mine\n";
    // False means the file was already there; the next check shows that its contents were not
    // touched either.
    EXPECT_FALSE(SeedModemDatabase(directory));
    EXPECT_EQ(fileText(path), "MODEM=Mine\n");
    auto session = ZeroedSession();
    EXPECT_EQ(LoadModemDatabase(session.get()), 1);
    ASSERT_EQ(ModemDatabase().size(), 1u);
    EXPECT_STREQ(ModemDatabase()[0].name, "Mine");
}

TEST(ModemCommands, InitCommandFromTheSettings) {
    struct Case {
        const char* name;
        int16_t volume;
        const char* userInit;
        bool preferUser;
        const char* command;
    };
    // Volume 0 gives M0 and no L command, while 1 to 3 give M1 and the matching L. The user's
    // string is used only when it is preferred and not empty, which is why the first three cases
    // fall back to the default.
    const Case cases[] = {
        {"low volume, the default string", 1, "", true, "AT&C1&D2M1L1S0=0S7=60\r"},
        {"volume off", 0, "", true, "AT&C1&D2M0S0=0S7=60\r"},
        {"volume high", 3, "", true, "AT&C1&D2M1L3S0=0S7=60\r"},
        {"the user's string replaces the default", 2, "ATE1&K3", true, "ATE1&K3M1L2S0=0S7=60\r"},
        {"the default shown while a user string is set", 2, "ATE1&K3", false, "AT&C1&D2M1L2S0=0S7=60\r"},
    };
    auto session = ZeroedSession();
    Session* s = session.get();
    // This becomes the S7 value at the end of each expected command.
    s->preferences.timeoutSeconds = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModemSettings settings{};
        std::strcpy(settings.defaultInit, "AT&C1&D2");
        std::strcpy(settings.userInit, c.userInit);
        settings.speakerVolume = c.volume;
        char out[kModemCommandSize];
        // The returned length counts the carriage return but not the terminator: the first case is
        // 8 + 4 + 4 + 5 + 1 = 22.
        EXPECT_EQ(BuildInitCommand(s, out, &settings, c.preferUser), int(std::strlen(c.command)));
        EXPECT_STREQ(out, c.command);
    }
    // The reset string comes from the session's own settings, unlike the init command, which is
    // built from the structure passed in.
    std::strcpy(s->modemSettings.resetCommand, "AT&F");
    char reset[kModemCommandSize];
    BuildResetCommand(s, reset);
    EXPECT_STREQ(reset, "AT&F\r");
}
