/*
 * Keeps the registered types in one process-wide table, searchable by scene name or by C++ type.
 */
#include "engine/scene/Registry.h"

#include <utility>

namespace engine {

Registry& Registry::Global() {
    static Registry registry;
    return registry;
}

Registry::Registry() = default;

void Registry::Add(TypeInfo info) {
    std::string name = info.name;
    std::type_index type = info.type;
    // Adding a name again overwrites its entry in place, so pointers that Find returned earlier
    // stay valid.
    TypeInfo& stored = byName_[name] = std::move(info);
    byType_[type] = &stored;
}

const TypeInfo* Registry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &it->second;
}

const TypeInfo* Registry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

}  // namespace engine
