#pragma once
// Lists of weak handles that the game services keep and take objects out of.

#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"

namespace Project::Vosk::Scripts {

// Takes the first handle to `target` out of `list`; false when there is none.
template <class T>
bool EraseFirst(std::vector<engine::Ref<T>>& list, const void* target) {
    auto it = std::find_if(list.begin(), list.end(), [&](const engine::Ref<T>& r) { return r.Is(target); });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

}  // namespace Project::Vosk::Scripts
