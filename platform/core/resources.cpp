// The resource tables the modules registered, looked up by module and number.
#include "platform/resources.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace plat {
namespace {

using StringTable = std::span<const StringResource>;

template <typename Table>
struct Registered {
    HInstance module;
    unsigned id; // 0 for string tables, which are searched by the number of each text
    Table table;
};

// Function-local: modules register from their load-time constructors.
std::vector<Registered<StringTable>>& stringTables() {
    static std::vector<Registered<StringTable>> tables;
    return tables;
}
std::vector<Registered<std::span<const PopupResource>>>& menus() {
    static std::vector<Registered<std::span<const PopupResource>>> tables;
    return tables;
}
std::vector<Registered<std::span<const AcceleratorResource>>>& accelerators() {
    static std::vector<Registered<std::span<const AcceleratorResource>>> tables;
    return tables;
}

// The text of id in one sorted table, or null.
const char* findIn(StringTable table, unsigned id) {
    const auto it =
        std::lower_bound(table.begin(), table.end(), id, [](const StringResource& s, unsigned n) { return s.id < n; });
    return it != table.end() && it->id == id ? it->text : nullptr;
}

const char* findString(HInstance module, unsigned id) {
    for (const auto& registered : stringTables()) {
        if (registered.module != module) continue;
        if (const char* text = findIn(registered.table, id)) return text;
    }
    return nullptr;
}

// The table registered for module and id; empty when there is none.
template <typename Table>
Table find(const std::vector<Registered<Table>>& tables, HInstance module, unsigned id) {
    for (const auto& registered : tables) {
        if (registered.module == module && registered.id == id) return registered.table;
    }
    return {};
}

} // namespace

void registerStrings(HInstance module, std::span<const StringResource> table) {
    stringTables().push_back({module, 0, table});
}

void registerMenu(HInstance module, unsigned id, std::span<const PopupResource> popups) {
    menus().push_back({module, id, popups});
}

void registerAccelerators(HInstance module, unsigned id, std::span<const AcceleratorResource> entries) {
    accelerators().push_back({module, id, entries});
}

int loadString(HInstance module, unsigned id, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    const char* text = findString(module, id);
    const size_t length = text != nullptr ? std::min(std::strlen(text), size_t(size - 1)) : 0;
    if (length > 0) {
        std::memcpy(buffer, text, length);
    }
    buffer[length] = '\0';
    return int(length);
}

std::span<const PopupResource> menuResource(HInstance module, unsigned id) { return find(menus(), module, id); }

std::span<const AcceleratorResource> acceleratorResource(HInstance module, unsigned id) {
    return find(accelerators(), module, id);
}

} // namespace plat
