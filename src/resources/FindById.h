#pragma once

#include <cstdint>
#include <span>

namespace res {

// The entry of a resource table with this id, or nullptr.
template <class Resource> const Resource* findById(std::span<const Resource> table, uint16_t id) {
    for (const Resource& entry : table) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

} // namespace res
