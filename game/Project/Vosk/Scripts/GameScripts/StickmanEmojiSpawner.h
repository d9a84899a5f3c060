#pragma once
// Now and then a waiting passenger shows a negative mood and a seated one a positive mood: two endless
// routines, each pausing 3.5 to 4.5 seconds between emojis. One per level scene.

#include <memory>
#include <set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"

namespace engine {
struct TextAsset;
}

namespace Project::Vosk::Scripts {
class Stickman;
class StickmanService;
}  // namespace Project::Vosk::Scripts

class StickmanEmojiSpawner : public engine::Component {
public:
    static constexpr float MinWaitTime = 3.5f;
    static constexpr float MaxWaitTime = 4.5f;
    // In a queue this long or longer the last passengers are never picked (they are far back).
    static constexpr size_t LongQueue = 19;
    static constexpr size_t UnpickedAtTheBack = 6;

    // A uniformly random passenger of the queue, the last UnpickedAtTheBack left out of a LongQueue;
    // null for an empty queue.
    static Project::Vosk::Scripts::Stickman* GetRandomStickman(
        const std::vector<engine::Ref<Project::Vosk::Scripts::Stickman>>& queue, engine::Rng& random);

    // The routines' current picks.
    Project::Vosk::Scripts::Stickman* CurrentStickman() const { return currentStickman.get(); }
    Project::Vosk::Scripts::Stickman* CurrentSeatedStickman() const { return currentSeatedStickman.get(); }
    bool AnimationEnded() const { return animationEnded; }
    bool IsQueueRoutineRunning() const { return _queueRoutine.IsRunning(); }
    bool IsSeatedRoutineRunning() const { return _seatedRoutine.IsRunning(); }

    void Start() override;

    static void Describe(engine::TypeBuilder<StickmanEmojiSpawner>& t);

private:
    using StickmanList = std::vector<engine::Ref<Project::Vosk::Scripts::Stickman>>;
    using Moods = std::vector<const engine::TextAsset*>;
    // A routine's handlers on its current pick.
    struct Handlers {
        engine::Subscription stopped;
        engine::Subscription interrupted;
    };

    engine::Routine ShowActiveStickmanMood();
    engine::Routine ShowSeatedStickmanMood();
    // Plays a mood on the pick and waits for the shared end flag (set by the end or the interruption
    // of either routine's emoji); returns at once when nothing would play.
    engine::Routine ShowMood(engine::Ref<Project::Vosk::Scripts::Stickman> pick, const Moods& moods, Handlers& handlers);
    float GetRandomWaitTime();
    Project::Vosk::Scripts::Stickman* GetRandomActiveStickman();
    Project::Vosk::Scripts::Stickman* GetRandomStickmanSeated();
    const engine::TextAsset* GetRandomNegativeEmoji() { return RandomMood(negativeEmojis); }
    const engine::TextAsset* GetRandomPositiveEmoji() { return RandomMood(positiveEmojis); }
    // A random document among those the views have not refused; null when none is left.
    const engine::TextAsset* RandomMood(const Moods& moods);
    // Plays a mood on the pick, passing over documents its view refuses; false when none would play.
    bool PlayMood(Project::Vosk::Scripts::Stickman& pick, const Moods& moods);
    void AnimationControllEventsSubscribe(Project::Vosk::Scripts::Stickman& stickman, Handlers& handlers);
    void AnimationControllEventsUnsubscribe(Handlers& handlers);
    void OnAnimationEnd() { animationEnded = true; }
    void OnEmojiAnimationInterrupted(Project::Vosk::Scripts::Stickman* stickman, bool isShowingEmoji);
    engine::Rng& Random();

    engine::Ref<Project::Vosk::Scripts::StickmanService> _stickmanService;
    const StickmanList* _currentActiveStickmen = &kNobody;
    const StickmanList* _currentSeatedStickmen = &kNobody;
    Moods positiveEmojis;
    Moods negativeEmojis;
    engine::Ref<Project::Vosk::Scripts::Stickman> currentStickman;
    engine::Ref<Project::Vosk::Scripts::Stickman> currentSeatedStickman;
    bool animationEnded = false;

    engine::RoutineHandle _queueRoutine;
    engine::RoutineHandle _seatedRoutine;
    Handlers _queueHandlers;
    Handlers _seatedHandlers;
    std::set<const engine::TextAsset*> _refused;
    // Made when the spawner starts, after the level has drawn its colours and mixing.
    std::unique_ptr<engine::Rng> _random;

    static inline const StickmanList kNobody{};
};
