// Accelerator tables: loading one by number and matching a key against it.
#include "platform/menu.h"

#include <vector>

namespace plat {
namespace {

std::vector<std::span<const AcceleratorResource>>& tables() {
    // Starts with one empty span at index 0, so real handles begin at 1 and looking up 0 yields an
    // empty table.
    static std::vector<std::span<const AcceleratorResource>> loaded(1);
    return loaded;
}

} // namespace

std::span<const AcceleratorResource> acceleratorTable(HAccel accel) {
    size_t i = size_t(accel);
    return i < tables().size() ? tables()[i] : std::span<const AcceleratorResource>{};
}

HAccel loadAccelerators(HInstance module, unsigned id) {
    std::span<const AcceleratorResource> table = acceleratorResource(module, id);
    if (table.empty()) {
        return HAccel::None;
    }
    // Tables are recognised by the address of their entries, so loading one twice gives the same
    // handle and the list does not grow. The spans own nothing: the entries must outlive them.
    for (size_t i = 1; i < tables().size(); ++i) {
        if (tables()[i].data() == table.data()) {
            return HAccel(i);
        }
    }
    tables().push_back(table);
    return HAccel(tables().size() - 1);
}

const AcceleratorResource* matchAccelerator(std::span<const AcceleratorResource> table, uint16_t virtualKey,
                                            KeyModifiers held) {
    for (const AcceleratorResource& entry : table) {
        // Modifiers must be equal, not merely included: a Ctrl entry does not match while Shift is
        // held too. The first match wins.
        if (entry.virtualKey == virtualKey && entry.modifiers == held) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace plat
