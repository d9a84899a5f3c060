#pragma once
// Runs the world's tweens and delayed calls in the tween phase of every frame. The tweens themselves
// are made with the functions of Tween.h.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {

class World;

class TweenManager {
public:
    explicit TweenManager(World& world);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Advances every running tween and delayed call by this frame's game or real delta, in creation
    // order; tweens created meanwhile wait for the next frame.
    void Update();
    // Drops every tween at once, without callbacks (the world is going, or a test starts clean).
    void KillAll();
    // Tweens and sequences waiting, running or paused (not counting those inside sequences).
    size_t ActiveCount() const;
    // Kills, with OnKill, every tween owned by `owner` (inside sequences too); returns how many.
    int KillTweensOf(const std::shared_ptr<Lifeline>& owner, bool complete = false);

    // Shakes draw their offsets from here: a fresh seed, or the next of an installed seed's sequence
    // (Rng::InstallSeed); SeedRandom reseeds this world's generator alone.
    void SeedRandom(std::uint64_t seed) { random_ = Rng(seed); }
    Rng& random() { return random_; }

    // Used by Tween.h's functions: takes a new tween into this frame's list.
    Tween Add(std::shared_ptr<detail::TweenCore> core);
    void MarkDirty() { dirty_ = true; }

private:
    void Sweep();

    World& world_;
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;  // creation order
    std::vector<std::shared_ptr<detail::TweenCore>> graveyard_;
    Rng random_;
    bool updating_ = false;
    bool dirty_ = false;
};

}  // namespace engine
