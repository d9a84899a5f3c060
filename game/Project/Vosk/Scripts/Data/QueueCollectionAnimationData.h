#pragma once
// Tuning of the coin flight. The designer sets the coin picture and the scatter distances; the win panel
// writes the run's values before each flight, and every later reader sees the last ones.

#include "engine/scene/DataAsset.h"
#include "engine/scene/Registry.h"

namespace engine {
class Template;
}

namespace Project::Vosk::Scripts {

class QueueCollectionAnimationData : public engine::DataAsset {
public:
    const engine::Template* CollectibleTemplate = nullptr;  // an interface element
    float DisintegrateDistance = 0.0f;
    float DisintegrateDistanceDeviation = 0.0f;
    int SpawnCollectiblesNumber = 0;
    float DisintegrateDurationPerCollectible = 0.0f;
    float PauseBetweenCollectibleDisintegration = 0.0f;
    float MoveToTargetDuration = 0.0f;
    float PauseBetweenCollectiblesMoving = 0.0f;

    static void Describe(engine::TypeBuilder<QueueCollectionAnimationData>& t) {
        t.Field("CollectibleTemplate", &QueueCollectionAnimationData::CollectibleTemplate)
            .Field("DisintegrateDistance", &QueueCollectionAnimationData::DisintegrateDistance)
            .Field("DisintegrateDistanceDeviation", &QueueCollectionAnimationData::DisintegrateDistanceDeviation)
            .Field("SpawnCollectiblesNumber", &QueueCollectionAnimationData::SpawnCollectiblesNumber)
            .Field("DisintegrateDurationPerCollectible", &QueueCollectionAnimationData::DisintegrateDurationPerCollectible)
            .Field("PauseBetweenCollectibleDisintegration", &QueueCollectionAnimationData::PauseBetweenCollectibleDisintegration)
            .Field("MoveToTargetDuration", &QueueCollectionAnimationData::MoveToTargetDuration)
            .Field("PauseBetweenCollectiblesMoving", &QueueCollectionAnimationData::PauseBetweenCollectiblesMoving);
    }
};

}  // namespace Project::Vosk::Scripts
