/*
 * Spends the planned power-ups by tapping the level's own interface, as a small state machine
 * timed in game seconds. Begin taps the button and notes how often the effect has run so far;
 * Continue, called once a frame, takes a higher count as proof that the use applied. When the
 * panel opens instead, it pays there by coins or advert, and a wait that runs out gives the use
 * up. Both endings go through End, which moves on to the next planned use. Continue ignores
 * whether its own taps landed, so after paying it is the time limits that end a use whose tap
 * missed.
 */
#include "tools/sim/PowerUpPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/Project/Vosk/Scripts/GameScripts/ParkingService.h"
#include "game/Project/Vosk/Scripts/PopUps/PowerUps/PowerUpEffects.h"
#include "game/Project/Vosk/Scripts/PopUps/PowerUps/PowerUpUIManager.h"
#include "game/Project/Vosk/Scripts/PopUps/PowerUps/UnlockPowerUp.h"
#include "game/Project/Vosk/Scripts/SubGameServices/CoinsService.h"
#include "tools/sim/Simulator.h"

namespace sim {

using namespace Project::Vosk::Scripts;

namespace {

// How long the player waits for the game before giving a power-up up.
constexpr double kButtonSeconds = 1.0;  // the panel or the effect after a button tap
constexpr double kPaySeconds = 3.0;     // the effect after a payment (an advert shown meanwhile)
constexpr double kCloseSeconds = 2.0;

bool TapNamed(LevelSession& session, RunReport& report, const char* name) {
    engine::GameObject* element = session.world().Find(name);
    if (!element || !session.TapInterface(*element)) return false;
    report.tapLog.push_back(TapEvent{session.world().time().time, name});
    return true;
}

PopUpsActions::State PanelState(LevelSession& session) {
    auto* ui = session.world().FindObjectOfType<PowerUpUIManager>();
    return ui && ui->PanelActions() ? ui->PanelActions()->state() : PopUpsActions::State::Hidden;
}

}  // namespace

const char* ToString(PowerUpUse use) { return use == PowerUpUse::Sort ? "sort" : "shuffle"; }

// Reads the count for the plan entry at next_, so it must be asked before End moves next_ on. A
// missing effects object or a finished plan gives 0.
int PowerUpPlayer::Applied() const {
    auto* effects = engine::World::Current()->FindObjectOfType<PowerUpEffects>();
    if (!effects || next_ >= plan_.size()) return 0;
    return plan_[next_] == PowerUpUse::Sort ? effects->SortCount() : effects->ShuffleCount();
}

bool PowerUpPlayer::Begin(LevelSession& session, RunReport& report) {
    if (Busy() || next_ >= plan_.size()) return false;
    auto* parking = ParkingService::Instance.get();
    if (!parking || parking->ParkedVehicles().empty()) return false;
    appliedBefore_ = Applied();
    bought_ = false;
    // Ending here counts the use as given up and steps past it, so a button that is not on the
    // screen is not tried again at every settled moment.
    if (!TapNamed(session, report, plan_[next_] == PowerUpUse::Sort ? "SortButton" : "ShuffleButton")) {
        End(report, false);
        return false;
    }
    step_ = Step::ButtonTapped;
    since_ = session.world().time().time;
    return true;
}

bool PowerUpPlayer::Continue(LevelSession& session, RunReport& report) {
    const double now = session.world().time().time;
    // With 2 sorts counted at Begin, a count of 3 now means that this one took effect.
    const bool applied = Applied() > appliedBefore_;
    switch (step_) {
        case Step::Idle: return false;
        case Step::ButtonTapped:
            // The break leads to End(report, true) below the switch; the other paths return from
            // inside it.
            if (applied) break;  // a stored use
            if (PanelState(session) == PopUpsActions::State::Open) {
                auto* ui = session.world().FindObjectOfType<PowerUpUIManager>();
                auto* wallet = SingletonScript<CoinsService>::Instance();
                // Without a wallet the advert is chosen.
                const bool coins = wallet && ui && wallet->GetTotalCoins() >= ui->ShownCost();
                TapNamed(session, report, coins ? "PowerUpCoins" : "PowerUpAd");
                bought_ = true;
                step_ = Step::Paying;
                since_ = now;
            } else if (now - since_ > kButtonSeconds && PanelState(session) == PopUpsActions::State::Hidden) {
                End(report, false);  // a locked button: nothing came of the tap
                return false;
            }
            return true;
        case Step::Paying:
            // Tested before the time limit, so an effect that arrives in the very frame the wait
            // runs out still counts.
            if (applied) break;
            if (now - since_ > kPaySeconds) {
                TapNamed(session, report, "PowerUpClose");
                step_ = Step::Closing;
                since_ = now;
            }
            return true;
        case Step::Closing:
            // The limit keeps a panel that stays up from holding the player in Busy for ever.
            if (PanelState(session) == PopUpsActions::State::Hidden || now - since_ > kCloseSeconds) {
                End(report, false);
                return false;
            }
            return true;
    }
    End(report, true);
    return false;
}

void PowerUpPlayer::End(RunReport& report, bool applied) {
    if (applied) {
        ++report.powerUpsUsed;
        if (bought_) ++report.powerUpsBought;
        applied_ = true;
    } else {
        ++report.powerUpsGivenUp;
    }
    step_ = Step::Idle;
    ++next_;
}

bool PowerUpPlayer::AnswerUnlockWindow(LevelSession& session, RunReport& report) {
    auto* gift = session.world().FindObjectOfType<UnlockPowerUp>();
    if (!gift || !gift->Actions()) return false;
    if (gift->Actions()->state() == PopUpsActions::State::Open && !gift->Actions()->IsChoiceTaken())
        TapNamed(session, report, "UnlockGet");
    // Stays true while the gift is still flying, so the caller leaves its turn unused until then.
    return !gift->Actions()->IsHidden() || gift->IsFlying();
}

}  // namespace sim
