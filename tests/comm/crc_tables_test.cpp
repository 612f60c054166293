// The CRC tables against the check values of the two standard CRCs.

#include "comm_fixture.h"

#include "comm/crc_tables.h"
#include "platform/memory.h"

#include <cstring>

namespace {

// Builds both CRC tables and checks their sizes, single entries and the checksums of "123456789",
// then frees them. The table pointers come from locked global memory, so the handles are unlocked
// before FreeCrcTables.
class CrcTablesTest : public CommFixture {};

} // namespace

TEST_F(CrcTablesTest, TablesGiveTheStandardCheckValues) {
    ASSERT_TRUE(BuildCrcTables(s));
    ASSERT_EQ(plat::globalSize(s->crc16Table), 512u);
    ASSERT_EQ(plat::globalSize(s->crc32Table), 1024u);
    const auto* crc16 = static_cast<const uint16_t*>(plat::globalLock(s->crc16Table));
    const auto* crc32 = static_cast<const uint32_t*>(plat::globalLock(s->crc32Table));
    EXPECT_EQ(crc16[0], 0);
    EXPECT_EQ(crc16[1], 0x1021);
    EXPECT_EQ(crc16[255], 0x1EF0);
    EXPECT_EQ(crc32[1], 0x77073096u);
    EXPECT_EQ(crc32[255], 0x2D02EF8Du);

    const char* check = "123456789";
    uint16_t xmodem = 0;
    uint32_t ieee = 0xFFFFFFFF;
    for (const char* p = check; *p; ++p) {
        const uint8_t c = uint8_t(*p);
        // This CRC shifts left and is indexed by its high byte; the 32-bit one shifts right, is
        // indexed by its low byte and is inverted at the end.
        xmodem = uint16_t((xmodem << 8) ^ crc16[(xmodem >> 8) ^ c]);
        ieee = (ieee >> 8) ^ crc32[(ieee ^ c) & 0xFF];
    }
    EXPECT_EQ(xmodem, 0x31C3);
    EXPECT_EQ(ieee ^ 0xFFFFFFFF, 0xCBF43926u);
    plat::globalUnlock(s->crc16Table);
    plat::globalUnlock(s->crc32Table);
    FreeCrcTables(s);
    EXPECT_EQ(s->crc16Table, plat::HGlobal::None);
}
