// Accelerator table 2010 of the main window: each entry gives its command with notification 1.
#include "resources/tables.h"

namespace resources {
namespace {

using plat::AcceleratorResource;
using plat::KeyModifiers;

// The two named keys are the ones that no character literal in this table can stand for; letters
// and digits go through alt() below.
constexpr uint16_t kVkInsert = 45;
constexpr uint16_t kVkF1 = 112;

// A letter's or digit's virtual-key code equals its capital or digit character, so 'I' gives 73.
// Small letters must not be passed: 'p' is 112, the same value as kVkF1.
constexpr AcceleratorResource alt(char key, uint16_t command) { return {uint16_t(key), KeyModifiers::Alt, command}; }

// A command number here must match the one in main_menu.cpp, whose texts merely display the key.
// Script button k sends 1583 + k, so Alt+0 sends 1593.
constexpr AcceleratorResource kAccelerators[] = {
    alt('I', 1500),
    alt('P', 1501),
    alt('X', 1503),
    {kVkInsert, KeyModifiers::Control, 1520},
    {kVkInsert, KeyModifiers::Shift, 1521},
    alt('Y', 1525),
    alt('D', 1540),
    alt('B', 1541),
    alt('U', 1548),
    alt('M', 1551),
    alt('N', 1549),
    alt('H', 1542),
    alt('Z', 1553),
    alt('K', 1615),
    alt('O', 1543),
    alt('L', 1544),
    alt('C', 1545),
    alt('S', 1546),
    alt('R', 1547),
    alt('E', 1580),
    alt('A', 1581),
    alt('T', 1582),
    // Script buttons 1 to 10: Alt+1 .. Alt+9, then Alt+0.
    alt('1', 1584),
    alt('2', 1585),
    alt('3', 1586),
    alt('4', 1587),
    alt('5', 1588),
    alt('6', 1589),
    alt('7', 1590),
    alt('8', 1591),
    alt('9', 1592),
    alt('0', 1593),
    {kVkF1, KeyModifiers::Alt, 1600},
};

} // namespace

std::span<const plat::AcceleratorResource> mainAccelerators() { return kAccelerators; }

} // namespace resources
