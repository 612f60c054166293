/*
 * Reduces a received name to its last component, then cuts it, replaces control characters and
 * refuses the dot names.
 */
#include "transfer/received_name.h"

std::string SafeReceivedName(std::string_view name) {
    const size_t cut = name.find_last_of("/\\:");
    if (cut != std::string_view::npos) name.remove_prefix(cut + 1);
    std::string safe(name.substr(0, kLongestReceivedName));
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
    // replaced too.
    for (char& c : safe)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '_';
    if (safe == "." || safe == "..") return {};
    return safe;
}
