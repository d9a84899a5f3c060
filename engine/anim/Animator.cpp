/*
 * Keeps animation parameters under integer ids made from their names. The table of ids is shared
 * by the whole process and guarded by a mutex, while bools and trigger counts belong to each
 * Animator and have no lock.
 */
#include "engine/anim/Animator.h"

#include <map>
#include <mutex>

#include "engine/scene/Registry.h"

namespace engine {
namespace {
struct HashTable {
    std::mutex mutex;
    std::map<std::string, int, std::less<>> ids;
    std::map<int, std::string> names;
};
HashTable& Table() {
    static HashTable table;
    return table;
}
void DescribeAnimator(TypeBuilder<Animator>&) {}
}  // namespace

ENGINE_REGISTER_COMPONENT_WITH(Animator, Animator, DescribeAnimator);

int Animator::StringToHash(std::string_view name) {
    auto& t = Table();
    std::lock_guard lock(t.mutex);
    auto it = t.ids.find(name);
    if (it != t.ids.end()) return it->second;
    // FNV-1a, so the same name gives the same id in every run.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    // The mask keeps ids non-negative. If another name already holds the id, the next free one is
    // taken, so colliding names get ids that depend on which was asked for first.
    int id = static_cast<int>(h & 0x7fffffff);
    while (t.names.count(id) && t.names[id] != name) ++id;
    t.ids.emplace(std::string(name), id);
    t.names[id] = std::string(name);
    return id;
}

bool Animator::GetBool(int id) const {
    auto it = bools_.find(id);
    return it != bools_.end() && it->second;
}

int Animator::TriggerCount(int id) const {
    auto it = triggers_.find(id);
    return it == triggers_.end() ? 0 : it->second;
}

}  // namespace engine
