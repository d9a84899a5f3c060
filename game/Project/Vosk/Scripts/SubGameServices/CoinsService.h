#pragma once
// The coin wallet: the balance lives only in the saved values under "TotalCoins" and is read and written at
// the moment of use; the label shows it. Every coin source and sink goes through AddCoins and DeductCoins.
// Sums saturate at the ends of the 32-bit range instead of wrapping.

#include "engine/core/Component.h"
#include "game/Project/Vosk/Scripts/NonGameScripts/SingletonScript.h"

namespace engine {
class Text;
}

namespace Project::Vosk::Scripts {

class CoinsService : public SingletonScript<CoinsService> {
public:
    // The stored balance, or the currency record's BalanceAtStart while nothing is stored (a read stores
    // nothing).
    int GetTotalCoins() const { return StoredCoins(); }
    void AddCoins(int amount);
    // The same two on the saved balance alone, for a grant that must land after its scene's wallet has
    // gone; AddStoredCoins returns the new balance.
    static int StoredCoins();
    static int AddStoredCoins(int amount);
    // Refused, with a warning and nothing changed, when the balance is smaller than the amount.
    void DeductCoins(int amount);

    // What the label was last given.
    int ShownCoins() const { return _totalCoins; }

    void Start() override;
    static void Describe(engine::TypeBuilder<CoinsService>& t);

    static int SaturatingSum(long long a, long long b);

private:
    void UpdateCoinTxt();
    void UpdateCoinTxtIfChanged(int newCoinValue);

    engine::Ref<engine::Text> _coinTxt;
    int _totalCoins = 0;
};

}  // namespace Project::Vosk::Scripts
