/*
 * Loads the stored Sort and Shuffle counts, passes them to the UI manager and then listens for
 * changes in rewarded advert availability. Taps arrive through UseSortIfCan and UseShuffleIfCan
 * and end in SpendUse, which lowers the count, refreshes the badge, stores the new value and
 * starts the effect, in that order. The members hold the working counts, and the preferences are
 * read again only when another instance starts.
 */
#include "game/Project/Vosk/Scripts/PopUps/PowerUps/PowerUpsManager.h"

#include "engine/scene/Registry.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/Project/Vosk/Scripts/Data/RemoteConfigData/AllRemoteConfigs.h"
#include "game/Project/Vosk/Scripts/Data/StorageKeys.h"
#include "game/Project/Vosk/Scripts/GameScripts/ParkingService.h"
#include "game/Project/Vosk/Scripts/PopUps/PowerUps/PowerUpEffects.h"
#include "game/Project/Vosk/Scripts/PopUps/PowerUps/PowerUpUIManager.h"
#include "game/Project/Vosk/Scripts/SubGameServices/ButtonDisabler.h"

namespace Project::Vosk::Scripts {

void PowerUpsManager::Describe(engine::TypeBuilder<PowerUpsManager>& t) {
    t.Field("_uiManager", &PowerUpsManager::_uiManager)
        .Field("_effects", &PowerUpsManager::_effects)
        .Field("_buttonDisabler", &PowerUpsManager::_buttonDisabler)
        .Field("_rewardedImage", &PowerUpsManager::_rewardedImage)
        .Construct(&PowerUpsManager::Construct);
}

void PowerUpsManager::Construct(engine::Ref<Pelm::Scripts::Ads::IAdsService> adsService) { _adsService = std::move(adsService); }

void PowerUpsManager::Start() {
    // The counts must be loaded first, because InitializeUI receives them by value and would
    // otherwise show the zeros the members start with.
    InitializeVariables();
    if (auto* ui = _uiManager.get()) {
        ui->InitializeUI(_sortPowersAmount, _shufflePowersAmount);
        ui->SubscribeListeners();
    }
    SubscribeEvents();
}

// The handler captures this, so the subscription is dropped before the component goes.
void PowerUpsManager::OnDestroy() { _availability.Reset(); }

void PowerUpsManager::InitializeVariables() {
    auto atStart = [](int PowerUpsConfig::*field) { return AllRemoteConfigs::Read(&AllRemoteConfigs::PowerUpsConfigValues, field); };
    // The config value is a fallback for a missing key and is not written back here; the key is
    // first written in this class when SpendUse spends a use.
    _sortPowersAmount = engine::Prefs::GetInt(StorageKeys::SortPowerUpAmount, atStart(&PowerUpsConfig::SortPowersAtStart));
    _shufflePowersAmount = engine::Prefs::GetInt(StorageKeys::ShufflePowerUpAmount, atStart(&PowerUpsConfig::ShufflePowersAtStart));
}

void PowerUpsManager::SubscribeEvents() {
    if (auto* ads = _adsService.get())
        _availability = engine::Subscription(ads->RewardedAvailabilityChanged(), [this](bool isActive) { ChangeAdSprite(isActive); });
}

void PowerUpsManager::ChangeAdSprite(bool isActive) {
    auto* disabler = _buttonDisabler.get();
    auto* ui = _uiManager.get();
    if (disabler && ui) disabler->ChangeAdSprite(ui->UseWithAdsButton(), _rewardedImage, isActive);
}

bool PowerUpsManager::UseSortIfCan() {
    auto* parking = ParkingService::Instance.get();
    // Tested before the count, so with an empty lot the answer is true even at 0 uses, and no use
    // is lost.
    if (!parking || parking->ParkedVehicles().empty()) {
        if (auto* ui = _uiManager.get()) ui->PlayNoSortPopup(PowerUpUIManager::NothingToSortMessage);
        return true;
    }
    return SpendUse(true);
}

// Shuffle makes no test of the lot: a use is spent also when no vehicle is left in it.
bool PowerUpsManager::UseShuffleIfCan() { return SpendUse(false); }

bool PowerUpsManager::SpendUse(bool isSort) {
    // A reference, so the decrement below changes the member itself. With 1 use left, a tap makes
    // it 0, the badge turns to "+", 0 is stored and the result is true; the next tap returns false
    // and touches nothing.
    int& amount = isSort ? _sortPowersAmount : _shufflePowersAmount;
    if (amount <= 0) return false;
    --amount;
    if (auto* ui = _uiManager.get()) ui->UpdatePowerAmountUI(amount, isSort);
    engine::Prefs::SetInt(isSort ? StorageKeys::SortPowerUpAmount : StorageKeys::ShufflePowerUpAmount, amount);
    if (auto* effects = _effects.get()) {
        if (isSort) effects->SortPlayersPowerUp();
        else effects->ShuffleVehiclesColors();
    }
    return true;
}

void PowerUpsManager::UnlockSortPowerUp() {
    if (auto* ui = _uiManager.get()) ui->UnlockPowerUp(true, _sortPowersAmount);
}

void PowerUpsManager::UnlockShufflePowerUp() {
    if (auto* ui = _uiManager.get()) ui->UnlockPowerUp(false, _shufflePowersAmount);
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::PowerUpsManager, PowerUpsManager);
