#pragma once
// The coin flight of the win: one coin picture per coin won scatters from a start point, then the coins
// fly one by one to the coin counter, each adding its coin to the wallet as it lands. OnComplete is raised
// once, when the last coin has landed (at once for a flight of no coins).
//
// A very large reward (remote tuning) would mean thousands of pictures: past MaxCollectibles the pictures
// stay at that number and share the coins between them, so the wallet still grows by exactly the reward.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}

namespace Project::Vosk::Scripts {

class QueueCollectionAnimationData;

class QueueCollectionAnimation : public engine::Component {
public:
    static constexpr int MaxCollectibles = 100;
    static constexpr float DisintegrateDuration = 0.4f;
    static constexpr float MoveDuration = 0.4f;
    static constexpr float SpreadSeconds = 0.6f;  // the scatter starts and the flight starts each span this

    engine::Event<> OnComplete;

    // Prepares a run of `moneyGained` coins (written into the shared tuning asset).
    void SetStartValues(int moneyGained);
    // Creates the coins and starts the run towards `target`.
    void StartAnimation(engine::Transform& target);

    QueueCollectionAnimationData* AnimationData() const { return _animationData; }
    bool IsRunning() const { return _running; }
    int LandedCoins() const { return _landed; }
    int CoinPictures() const { return static_cast<int>(_coins.size()); }

    static void Describe(engine::TypeBuilder<QueueCollectionAnimation>& t);

private:
    struct Coin {
        engine::Ref<engine::GameObject> object;
        int share = 1;  // coins it adds when it lands
    };
    engine::Routine Run(engine::Ref<engine::Transform> target);
    void Scatter(engine::GameObject& coin);
    void Land(const Coin& coin);
    engine::Vec3 StartPosition() const;

    QueueCollectionAnimationData* _animationData = nullptr;
    engine::Ref<engine::Transform> _collectibleStart;
    std::vector<Coin> _coins;
    int _landed = 0;
    bool _running = false;
};

}  // namespace Project::Vosk::Scripts
