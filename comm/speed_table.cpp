/*
 * Holds the speed rows and converts between SpeedCode, the Port dialog's list position and the
 * speed value of a control block. Codes and positions out of range fall back to 0.
 */
#include "comm/speed_table.h"

// A SpeedCode is a row index, so reordering rows would change what existing settings mean and
// break both maps below.
const SpeedRow kSpeedTable[kSpeedRows] = {
    {300, 0xFF11}, {600, 0xFF12},   {1200, 0xFF13},  {2400, 0xFF14},  {4800, 0xFF15},   {9600, 0xFF16}, {19200, 0xFF18},
    {110, 0xFF10}, {14400, 0xFF17}, {38400, 0xFF1B}, {57600, 0xFF1F}, {115200, 0xFF23}, {0, 0xFF27},
};

namespace {

constexpr uint32_t kOlderDriverLimit = 57600;
constexpr unsigned kNewerDriverVersion = 0x0309; // versions above this take the driver codes

constexpr int16_t kListToCode[] = {7, 0, 1, 2, 3, 4, 5, 6, 9, 10, 11};
// 14400 (code 8) is not in the list and shows at position 7, which reads back as code 6, 19200.
constexpr int16_t kCodeToList[] = {1, 2, 3, 4, 5, 6, 7, 0, 7, 8, 9, 10};

const SpeedRow& rowOf(int16_t code) { return kSpeedTable[code >= 0 && code < kSpeedRows ? code : 0]; }

} // namespace

uint16_t BaudValue(const Session* s, const PortSettings* settings, int16_t plain, int16_t code) {
    const SpeedRow& row = rowOf(code == -1 ? settings->SpeedCode : code);
    if (s->windowsVersion > int32_t(kNewerDriverVersion) && plain == 0) return row.driverCode;
    // The cap keeps the value within 16 bits: 115200 becomes 57600.
    return uint16_t(row.bitsPerSecond < kOlderDriverLimit ? row.bitsPerSecond : kOlderDriverLimit);
}

uint32_t SpeedOfBlockValue(uint16_t value) {
    for (const SpeedRow& row : kSpeedTable)
        if (row.driverCode == value) return row.bitsPerSecond;
    // Below 0xFF10 the value is the speed itself; an unknown value from there up gives 0.
    return value < 0xFF10 ? value : 0;
}

int16_t SpeedCodeOfListPosition(int16_t position) {
    return position >= 0 && position < int16_t(std::size(kListToCode)) ? kListToCode[position] : 0;
}

int16_t ListPositionOfSpeedCode(int16_t code) {
    return code >= 0 && code < int16_t(std::size(kCodeToList)) ? kCodeToList[code] : 0;
}
