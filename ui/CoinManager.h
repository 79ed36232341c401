// The stored coin balance.
#pragma once

#include "common/EmptyHandler.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/ProgramStatic.h"

class CoinManager : public engine::ComponentOf<CoinManager> {
  public:
    static constexpr const char* PPK_COINS = "KORMI_COINS";

    static inline engine::ProgramStatic<CoinManager*> Instance;

    // Raised by every AddCoins and RemoveCoins with the new balance.
    static inline engine::ProgramStatic<engine::Event<int>> CoinsUpdated{
        &EventWithEmptyHandler<int>};

    // The balance of a first start, when nothing is stored yet.
    int initialCoins = 0;

    int Coins() const { return _coins; }

    // Reads the balance back from the store.
    void Reset();
    void AddCoins(int amount);
    // No lower bound: the one caller checks the balance first.
    void RemoveCoins(int amount);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    int _coins = 0;
};
