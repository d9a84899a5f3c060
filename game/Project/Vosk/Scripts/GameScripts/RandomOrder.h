#pragma once
// The colour shuffles' one way of mixing: a random key per item, drawn in list order, then a stable sort
// by key. Keeping the draws in this order keeps a seeded run's colours.

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace Project::Vosk::Scripts {

template <class T>
std::vector<T> OrderByRandomKey(std::vector<T> items, engine::Rng& rng) {
    std::vector<std::pair<int, T>> keyed;
    keyed.reserve(items.size());
    for (T& item : items) keyed.emplace_back(rng.Next(), std::move(item));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < items.size(); ++i) items[i] = std::move(keyed[i].second);
    return items;
}

}  // namespace Project::Vosk::Scripts
