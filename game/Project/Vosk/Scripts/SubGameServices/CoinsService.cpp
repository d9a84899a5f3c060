/*
 * Keeps the saved coin balance and its label in step. A change computes the clamped total, stores
 * it and then refreshes the label from storage, while the cached total serves to skip refreshes
 * that would change nothing.
 */
#include "game/Project/Vosk/Scripts/SubGameServices/CoinsService.h"

#include <climits>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Graphic.h"
#include "game/Project/Vosk/Scripts/Data/RemoteConfigData/AllRemoteConfigs.h"
#include "game/Project/Vosk/Scripts/Data/StorageKeys.h"

namespace Project::Vosk::Scripts {

void CoinsService::Describe(engine::TypeBuilder<CoinsService>& t) { t.Field("_coinTxt", &CoinsService::_coinTxt); }

// The operands are 64-bit so that two int values cannot overflow before the clamp: 2147483647 + 1
// gives 2147483647.
int CoinsService::SaturatingSum(long long a, long long b) {
    const long long sum = a + b;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

void CoinsService::Start() { UpdateCoinTxt(); }

int CoinsService::StoredCoins() {
    return engine::Prefs::GetInt(StorageKeys::TotalCoins, AllRemoteConfigs::Currency(&CurrencyConfig::BalanceAtStart));
}

int CoinsService::AddStoredCoins(int amount) {
    // With nothing stored yet, the starting balance is the base: a start of 100 plus 50 stores
    // 150, not 50.
    const int total = SaturatingSum(StoredCoins(), amount);
    engine::Prefs::SetInt(StorageKeys::TotalCoins, total);
    return total;
}

void CoinsService::AddCoins(int amount) { UpdateCoinTxtIfChanged(AddStoredCoins(amount)); }

void CoinsService::DeductCoins(int amount) {
    const int balance = GetTotalCoins();
    if (balance < amount) {
        engine::Log::Warning("Недостатньо монет для вирахування.");
        return;
    }
    // Widened before negating, since the negation of INT_MIN does not fit in an int.
    const int total = SaturatingSum(balance, -static_cast<long long>(amount));
    engine::Prefs::SetInt(StorageKeys::TotalCoins, total);
    UpdateCoinTxtIfChanged(total);
}

void CoinsService::UpdateCoinTxt() {
    _totalCoins = GetTotalCoins();
    if (auto* label = _coinTxt.get()) label->text = std::to_string(_totalCoins);
}

void CoinsService::UpdateCoinTxtIfChanged(int newCoinValue) {
    if (newCoinValue == _totalCoins) return;
    _totalCoins = newCoinValue;
    UpdateCoinTxt();
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::CoinsService, CoinsService);
