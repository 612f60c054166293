#pragma once
// The modem database: the modems the user picks from, read once at start-up from
// "modems.dat" in the program's directory, each with its reset command and its default
// initialisation string.

#include "common/session.h"

#include <cstdint>
#include <string>
#include <vector>

struct ModemEntry {
    char name[64];
    char reset[16];
    char init[64];
    int16_t softV42;
};

inline constexpr size_t kMaxModems = 300;

// Reads the database from text: lines of KEY=value (MODEM, RESET, INIT, SOFTV42; keys in
// any case), each at most 130 characters (longer ones are taken in pieces). Values longer
// than their fields are cut to them; MODEM lines beyond the 300th are ignored with the
// lines that follow them.
std::vector<ModemEntry> ParseModemDatabase(const std::string& text);

// Reads "modems.dat" into the program's database. 1, or 0 after an "Error" box when the
// file cannot be read (the list then stays empty).
int16_t LoadModemDatabase(Session* s);
const std::vector<ModemEntry>& ModemDatabase();

// The modems.dat a new program directory gets.
extern const char kShippedModems[];
// Writes the shipped modems.dat into directory unless a file of that name is there.
bool SeedModemDatabase(const std::string& directory);
