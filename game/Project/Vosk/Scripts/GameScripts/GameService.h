#pragma once
// How a level ends: the win when every vehicle has filled and left, near defeat when every active slot
// holds a vehicle of no use to the head passenger (with the extra-slot offer while a locked slot is left),
// and the defeat.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/IAnalyticsService.h"

namespace Project::Vosk::Scripts {

class PowerUpEffects;

enum class LevelOutcome { Playing, NearDefeat, DefeatPending, Won, Lost };
const char* ToString(LevelOutcome outcome);

class GameService : public engine::Component {
public:
    static inline engine::Ref<GameService> Instance;

    static constexpr int TargetFrameRate = 150;
    static constexpr float GameOverCheckDelay = 0.5f;
    static constexpr int SlotWarningThreshold = 1;
    static constexpr float WinDelay = 1.0f;
    static constexpr float WinPanelDelay = 1.0f;
    static constexpr float ExtraTimeAfterClose = 0.4f;

    void Construct(engine::Ref<Pelm::Scripts::Analytics::Services::IAnalyticsService> analyticsService);

    // --- Read API -------------------------------------------------------------------------------
    // The level is lost; every later tap is refused.
    bool GameOver() const { return _gameOver; }
    bool IsWon() const { return _alreadyCalled; }
    // The player refused the rescue (or none was left): the defeat follows shortly.
    bool IsDefeatPending() const { return _defeatPending; }
    bool IsNearDefeat() const { return _nearEndGame; }
    int WinCount() const { return _winCount; }
    LevelOutcome Outcome() const;

    // --- Operations -----------------------------------------------------------------------------
    void CheckGameWin();
    // Runs as a routine of the passenger queue, which stops the previous one first.
    engine::Routine CheckIfGameOver();
    void OnClosePressed();
    void OnWatchAdPressed();
    bool CheckIfSlotFull() const;
    bool IfSameColorVehicleParked() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<GameService>& t);

private:
    engine::Routine GameOverAfterDelay();

    engine::Ref<PowerUpEffects> _effects;
    bool _alreadyCalled = false;
    int _winCount = 0;
    bool _playerMadeChoice = false;
    bool _nearEndGame = false;
    bool _defeatPending = false;
    bool _gameOver = false;
    engine::Ref<Pelm::Scripts::Analytics::Services::IAnalyticsService> _analyticsService;
    engine::Subscription _closeSubscription;
    engine::Subscription _watchAdSubscription;
};

}  // namespace Project::Vosk::Scripts
