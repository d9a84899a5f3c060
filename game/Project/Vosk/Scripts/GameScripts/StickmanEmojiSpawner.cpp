/*
 * Runs two independent loops that pause, pick a random passenger, play a mood on it and wait for
 * it to end, one loop for the queue and one for the seated passengers. They share the random
 * generator, the set of refused documents and the animationEnded flag, so the end of either emoji
 * releases both waits. Subscriptions to the pick's events set that flag and last for one mood.
 */
#include "game/Project/Vosk/Scripts/GameScripts/StickmanEmojiSpawner.h"

#include "engine/assets/Assets.h"
#include "engine/scene/Registry.h"
#include "game/Project/Pelm/Scripts/UI/AnimatedEmojiComponent.h"
#include "game/Project/Vosk/Scripts/GameScripts/Stickman.h"
#include "game/Project/Vosk/Scripts/GameScripts/StickmanService.h"
#include "game/Project/Vosk/Scripts/UI/AnimatedImageWrapper.h"

using Project::Vosk::Scripts::Stickman;
using Project::Vosk::Scripts::StickmanService;

void StickmanEmojiSpawner::Describe(engine::TypeBuilder<StickmanEmojiSpawner>& t) {
    t.Field("positiveEmojis", &StickmanEmojiSpawner::positiveEmojis)
        .Field("negativeEmojis", &StickmanEmojiSpawner::negativeEmojis)
        .Validate([](StickmanEmojiSpawner& s, std::string& error) {
            // RandomMood gives null for an empty list, so that loop would run without showing
            // anything.
            if (s.positiveEmojis.empty() || s.negativeEmojis.empty()) {
                error = "positiveEmojis and negativeEmojis each need at least one document";
                return false;
            }
            return true;
        });
}

void StickmanEmojiSpawner::Start() {
    _stickmanService = StickmanService::Instance;
    _queueRoutine = StartRoutine(ShowActiveStickmanMood());
    _seatedRoutine = StartRoutine(ShowSeatedStickmanMood());
}

// Built on first use, which comes from a routine after its opening one-frame wait.
engine::Rng& StickmanEmojiSpawner::Random() {
    if (!_random) _random = std::make_unique<engine::Rng>();
    return *_random;
}

float StickmanEmojiSpawner::GetRandomWaitTime() { return Random().Range(MinWaitTime, MaxWaitTime); }

Stickman* StickmanEmojiSpawner::GetRandomActiveStickman() {
    auto* service = _stickmanService.get();
    // With no service the list is the empty kNobody, which the queue routine takes as the end of
    // the queue.
    _currentActiveStickmen = service ? &service->ActivePlayerList() : &kNobody;
    return GetRandomStickman(*_currentActiveStickmen, Random());
}

Stickman* StickmanEmojiSpawner::GetRandomStickman(const StickmanList& queue, engine::Rng& random) {
    const size_t n = queue.size();
    if (n == 0) return nullptr;
    // With 24 waiting the window is 18, so indices 0 to 17 can be picked; with 19 it is 13; with
    // 18 everyone can be picked.
    const size_t window = n >= LongQueue ? n - UnpickedAtTheBack : n;
    return queue[static_cast<size_t>(random.Next(static_cast<int>(window)))].get();
}

Stickman* StickmanEmojiSpawner::GetRandomStickmanSeated() {
    auto* service = _stickmanService.get();
    _currentSeatedStickmen = service ? &service->SeatedPlayerList() : &kNobody;
    const StickmanList& seated = *_currentSeatedStickmen;
    if (seated.empty()) return nullptr;
    return seated[static_cast<size_t>(Random().Next(static_cast<int>(seated.size())))].get();
}

const engine::TextAsset* StickmanEmojiSpawner::RandomMood(const Moods& moods) {
    Moods usable;
    for (const engine::TextAsset* m : moods)
        if (m && !_refused.count(m)) usable.push_back(m);
    if (usable.empty()) return nullptr;
    return usable[static_cast<size_t>(Random().Next(static_cast<int>(usable.size())))];
}

// Each refusal shrinks what RandomMood can return, so the loop ends. Refusals are kept for the
// spawner's lifetime and apply to both routines.
bool StickmanEmojiSpawner::PlayMood(Stickman& pick, const Moods& moods) {
    auto* emoji = pick.AnimatedEmoji.get();
    if (!emoji) return false;
    while (const engine::TextAsset* mood = RandomMood(moods)) {
        emoji->PlayAnimation(mood);
        if (emoji->IsShowingAnimation) return true;
        _refused.insert(mood);
    }
    return false;
}

void StickmanEmojiSpawner::AnimationControllEventsSubscribe(Stickman& stickman, Handlers& handlers) {
    auto self = engine::RefTo(this);
    auto who = engine::RefTo(&stickman);
    if (auto* emoji = stickman.AnimatedEmoji.get())
        if (auto* view = emoji->AnimatedImage.get())
            handlers.stopped = engine::Subscription(view->OnImageAnimationStopped, [self] {
                if (self) self->OnAnimationEnd();
            });
    handlers.interrupted = engine::Subscription(stickman.OnStickmenEmojiInterrupted, [self, who](bool isShowingEmoji) {
        if (self) self->OnEmojiAnimationInterrupted(who.get(), isShowingEmoji);
    });
}

// Without this, a former pick's late event would end the wait for a later mood.
void StickmanEmojiSpawner::AnimationControllEventsUnsubscribe(Handlers& handlers) {
    handlers.stopped.Reset();
    handlers.interrupted.Reset();
}

void StickmanEmojiSpawner::OnEmojiAnimationInterrupted(Stickman* stickman, bool isShowingEmoji) {
    // A passenger that boards or is disabled with no emoji showing has nothing to end.
    if (!isShowingEmoji) return;
    if (stickman)
        if (auto* emoji = stickman->AnimatedEmoji.get()) emoji->HideStoppedImage();
    // Set even if the passenger is gone, since a routine may be waiting on it.
    animationEnded = true;
}

// `moods` and `handlers` are references used across a wait, so callers must pass members, not
// locals.
engine::Routine StickmanEmojiSpawner::ShowMood(engine::Ref<Stickman> pick, const Moods& moods, Handlers& handlers) {
    Stickman* stickman = pick.get();
    if (!stickman) co_return;
    // The other emoji may have just ended with its routine not yet resumed; restoring true when
    // nothing plays keeps that end from being lost.
    const bool endedBefore = animationEnded;
    animationEnded = false;
    // Subscribed before playing, so an end raised during the play call is not missed.
    AnimationControllEventsSubscribe(*stickman, handlers);
    if (!PlayMood(*stickman, moods)) {
        // Nothing plays, so nothing will end: the other routine's wait is left as it was.
        AnimationControllEventsUnsubscribe(handlers);
        animationEnded = endedBefore;
        co_return;
    }
    co_await engine::WaitUntil([this] { return animationEnded; });
    AnimationControllEventsUnsubscribe(handlers);
}

engine::Routine StickmanEmojiSpawner::ShowActiveStickmanMood() {
    co_await engine::NextFrame();
    for (;;) {
        co_await engine::WaitForSeconds{GetRandomWaitTime()};
        currentStickman = engine::RefTo(GetRandomActiveStickman());
        // An empty queue stays empty: no more negative moods in this scene.
        if (_currentActiveStickmen->empty()) co_return;
        co_await ShowMood(currentStickman, negativeEmojis, _queueHandlers);
    }
}

engine::Routine StickmanEmojiSpawner::ShowSeatedStickmanMood() {
    co_await engine::NextFrame();
    for (;;) {
        co_await engine::WaitForSeconds{GetRandomWaitTime()};
        currentSeatedStickman = engine::RefTo(GetRandomStickmanSeated());
        // With nobody seated the pick is null and ShowMood returns at once; the loop goes on
        // because passengers may sit down later. The pause at its top keeps it from spinning.
        co_await ShowMood(currentSeatedStickman, positiveEmojis, _seatedHandlers);
    }
}

ENGINE_REGISTER_COMPONENT(StickmanEmojiSpawner);
