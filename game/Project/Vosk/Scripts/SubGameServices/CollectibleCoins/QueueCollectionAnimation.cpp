/*
 * Plays a reward as coin pictures that scatter, then fly to a target, and pays the wallet as they
 * land. SetStartValues must come first, since StartAnimation takes the amount from the tuning data
 * it fills. StartAnimation creates the hidden pictures and starts Run, which calls Scatter for
 * each and then sends them off in random order. Each landing goes through Land, which pays the
 * coin's share and raises OnComplete after the last one.
 */
#include "game/Project/Vosk/Scripts/SubGameServices/CollectibleCoins/QueueCollectionAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "engine/tween/Tween.h"
#include "game/Project/Vosk/Scripts/Data/QueueCollectionAnimationData.h"
#include "game/Project/Vosk/Scripts/SubGameServices/CoinsService.h"

namespace Project::Vosk::Scripts {
namespace {

// The shake goes on the coin's picture when it has one, so that it never fights the flight's moves of the
// coin itself.
engine::Transform& ShakeTargetOf(engine::GameObject& coin) {
    engine::Transform& t = coin.transform();
    return t.childCount() > 0 ? *t.GetChild(0) : t;
}

}  // namespace

void QueueCollectionAnimation::Describe(engine::TypeBuilder<QueueCollectionAnimation>& t) {
    t.Field("_animationData", &QueueCollectionAnimation::_animationData)
        .Field("_collectibleStart", &QueueCollectionAnimation::_collectibleStart);
}

void QueueCollectionAnimation::SetStartValues(int moneyGained) {
    auto* data = _animationData;
    if (!data) return;
    // Holds the full reward, not the capped picture count; StartAnimation applies the cap itself
    // and needs the full number to work out the shares.
    data->SpawnCollectiblesNumber = moneyGained;
    data->DisintegrateDurationPerCollectible = DisintegrateDuration;
    data->MoveToTargetDuration = MoveDuration;
    const int pictures = std::min(moneyGained, MaxCollectibles);
    // Divides the fixed span by the number of pictures, so the starts take the same time for any
    // reward: 50 coins give 0.012 s between starts, 250 coins are capped at 100 pictures and give
    // 0.006 s. The check avoids dividing by zero.
    const float pause = pictures > 0 ? SpreadSeconds / static_cast<float>(pictures) : 0.0f;
    data->PauseBetweenCollectibleDisintegration = pause;
    data->PauseBetweenCollectiblesMoving = pause;
}

engine::Vec3 QueueCollectionAnimation::StartPosition() const {
    if (auto* start = _collectibleStart.get()) return start->position();
    return transform().position();
}

void QueueCollectionAnimation::StartAnimation(engine::Transform& target) {
    // Missing data counts as no coins, so the run completes at once; past the check below,
    // _animationData is known to be set, and Scatter and Run rely on that.
    const int amount = _animationData ? _animationData->SpawnCollectiblesNumber : 0;
    // Must come before the list is cleared: a suspended Run may be in the middle of iterating over
    // _coins.
    StopAllRoutines();
    _running = false;
    _coins.clear();
    _landed = 0;
    if (amount <= 0) {
        OnComplete.Invoke();
        return;
    }
    const engine::Template* coinTemplate = _animationData->CollectibleTemplate;
    if (!coinTemplate) {
        engine::Log::Warning("the coin flight has no coin picture: the coins are added at once");
        // With no picture to fly, the whole reward is paid here, so the player loses only the
        // animation.
        if (auto* wallet = SingletonScript<CoinsService>::Instance()) wallet->AddCoins(amount);
        OnComplete.Invoke();
        return;
    }
    const int pictures = std::min(amount, MaxCollectibles);
    const engine::Vec3 start = StartPosition();
    for (int i = 0; i < pictures; ++i) {
        engine::GameObject& coin = world().Instantiate(*coinTemplate, &transform());
        // Hidden until Scatter shows it, so the pictures appear one after another and not all at
        // once.
        coin.SetActive(false);
        coin.transform().SetPosition(start);
        // Shares of a capped run: the remainder goes one coin each to the first pictures.
        const int share = amount / pictures + (i < amount % pictures ? 1 : 0);
        // For 250 coins on 100 pictures, the base share is 2 and the first 50 pictures carry 3: 50
        // × 3 + 50 × 2 = 250.
        _coins.push_back(Coin{engine::RefTo(&coin), share});
    }
    _running = true;
    StartRoutine(Run(engine::RefTo(target)));
}

void QueueCollectionAnimation::Scatter(engine::GameObject& coin) {
    coin.SetActive(true);
    coin.transform().SetPosition(StartPosition());
    const float x = engine::Random::Range(-1.0f, 1.0f);
    const float y = engine::Random::Range(-1.0f, 1.0f);
    engine::Vec3 direction(x, y, 0.0f);
    const float length = std::sqrt(x * x + y * y);
    // A random point almost at the centre has no usable direction; the coin then stays at the
    // start instead of dividing by nearly zero.
    direction = length > 0.00001f ? direction / length : engine::Vec3(0.0f);
    const float deviation = _animationData->DisintegrateDistanceDeviation;
    // With a distance of 100 and a deviation of 20, the coin travels between 80 and 120.
    const float distance = _animationData->DisintegrateDistance + engine::Random::Range(-deviation, deviation);
    // Kept as a reference because the shake starts only when the move ends, and the coin may be
    // gone by then.
    auto shaken = engine::RefTo(ShakeTargetOf(coin));
    engine::tween::Move(coin.transform(), coin.transform().position() + direction * distance,
                        _animationData->DisintegrateDurationPerCollectible)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([shaken] {
            if (auto* t = shaken.get())
                engine::tween::ShakePosition(*t, 1.0f, engine::Vec3(0.0f, 5.0f, 0.0f), 2, 0.0f, true)
                    .SetLoops(-1, engine::LoopType::Yoyo);
        });
}

void QueueCollectionAnimation::Land(const Coin& coin) {
    if (auto* wallet = SingletonScript<CoinsService>::Instance()) wallet->AddCoins(coin.share);
    if (auto* go = coin.object.get()) go->SetActive(false);
    // Counts the landing even if the wallet or the picture is gone, so the total is still reached
    // and OnComplete still comes. _running is cleared first, so listeners already see the run as
    // finished.
    if (++_landed == static_cast<int>(_coins.size())) {
        _running = false;
        OnComplete.Invoke();
    }
}

engine::Routine QueueCollectionAnimation::Run(engine::Ref<engine::Transform> target) {
    const float scatterPause = _animationData->PauseBetweenCollectibleDisintegration;
    const float flightPause = _animationData->PauseBetweenCollectiblesMoving;
    const float flight = _animationData->MoveToTargetDuration;
    // The pause follows the last coin too, so the first flight starts one pause after the last
    // scatter has begun.
    for (const Coin& coin : _coins) {
        if (auto* go = coin.object.get()) Scatter(*go);
        co_await engine::WaitForSeconds{scatterPause};
    }

    std::vector<size_t> order(_coins.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    for (size_t i = 0; i < order.size(); ++i) {
        // The integer Range must leave out its upper bound, or j could point past the end.
        // Swapping only reorders the indices, so each coin still flies exactly once.
        const size_t j = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(order.size())));
        std::swap(order[i], order[j]);
    }
    _landed = 0;
    for (size_t k : order) {
        // A copy, because the landing callback outlives this loop step and must not depend on an
        // element of _coins.
        const Coin coin = _coins[k];
        engine::GameObject* go = coin.object.get();
        if (!go) {
            // A destroyed picture still pays its share, at once and without a flight.
            Land(coin);
        } else {
            // If the target is gone, the coin "flies" to where it already is and still lands after
            // the usual time.
            const engine::Vec3 end = target ? target->position() : go->transform().position();
            auto self = engine::RefTo(this);
            engine::tween::Move(go->transform(), end, flight).OnComplete([self, coin] {
                if (auto* me = self.get()) me->Land(coin);
            });
        }
        co_await engine::WaitForSeconds{flightPause};
    }
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::QueueCollectionAnimation, QueueCollectionAnimation);
