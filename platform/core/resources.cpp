// Looks resources up by module and number in the tables of resources/.
#include "platform/resources.h"

#include "resources/tables.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace plat {
namespace {

constexpr unsigned kMainMenu = 2020;
constexpr unsigned kMainAccelerators = 2010;

using StringTable = std::span<const StringResource>;

// The text of id in one sorted table, or null.
const char* findIn(StringTable table, unsigned id) {
    const auto it =
        std::lower_bound(table.begin(), table.end(), id, [](const StringResource& s, unsigned n) { return s.id < n; });
    return it != table.end() && it->id == id ? it->text : nullptr;
}

const char* findString(HInstance module, unsigned id) {
    if (module == kLibraryInstance) {
        return findIn(resources::libraryStrings(), id);
    }
    if (module != kProgramInstance) {
        return nullptr;
    }
    const std::array<StringTable, 6> tables = {
        resources::programStatusStrings(),     resources::programMenuStrings(),  resources::programListStrings(),
        resources::programFieldErrorStrings(), resources::programErrorStrings(), resources::programScriptStrings(),
    };
    for (StringTable table : tables) {
        if (const char* text = findIn(table, id)) {
            return text;
        }
    }
    return nullptr;
}

} // namespace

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

std::span<const PopupResource> menuResource(HInstance module, unsigned id) {
    if (module == kProgramInstance && id == kMainMenu) {
        return resources::mainMenu();
    }
    return {};
}

std::span<const AcceleratorResource> acceleratorResource(HInstance module, unsigned id) {
    if (module == kProgramInstance && id == kMainAccelerators) {
        return resources::mainAccelerators();
    }
    return {};
}

} // namespace plat
