#pragma once
// The queue mixing, as templates (the queue mixes passengers; tests mix plain numbers).

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Project::Vosk::Scripts {

template <class T>
void StickmanService::FisherYatesShuffle(std::vector<T>& list, int startIndex, int endIndex) {
    startIndex = std::max(startIndex, 0);
    endIndex = std::min(endIndex, static_cast<int>(list.size()));
    engine::Rng random;
    for (int i = endIndex - 1; i > startIndex; --i) {
        int j = random.Next(startIndex, i + 1);
        std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
}

template <class T>
void StickmanService::StickManShuffle(std::vector<T>& stickmanList, const std::vector<int>& seatCounts,
                                      int adsToWatchNumber) {
    engine::Log::Info("Ads number: " + std::to_string(adsToWatchNumber));
    engine::Rng random;
    int vehicles = static_cast<int>(seatCounts.size());
    int players = static_cast<int>(stickmanList.size());
    const int ads = std::min(adsToWatchNumber, vehicles / VehicleInGroupForAd);
    int i = 0;
    // Mixes the passengers spawned for the last `group` vehicles still unmixed, and takes them off.
    auto ShufflePartOfStickmans = [&](int group) {
        group = std::clamp(group, 0, vehicles);
        int seats = 0;
        for (int v = vehicles - group; v < vehicles; ++v) seats += seatCounts[static_cast<size_t>(v)];
        seats = std::min(seats, players);
        FisherYatesShuffle(stickmanList, players - seats, players);
        players -= seats;
        vehicles -= group;
    };
    while (vehicles > MinVehicleInGroup + MaxVehicleInGroup) {
        int group;
        if (i < ads) {
            group = VehicleInGroupForAd;
            ++i;
        } else {
            group = random.Next(MinVehicleInGroup, MaxVehicleInGroup + 1);
        }
        ShufflePartOfStickmans(group);
    }
    if (vehicles > MaxVehicleInGroup) ShufflePartOfStickmans(MinVehicleInGroup);
    ShufflePartOfStickmans(vehicles);
}

}  // namespace Project::Vosk::Scripts
