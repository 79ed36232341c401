// The stored coin balance.
#include "ui/CoinManager.h"

#include "common/ServiceSingleton.h"
#include "engine/settings/PlayerPrefs.h"

using engine::PlayerPrefs;

void CoinManager::Awake() {
    BecomeServiceInstance(Instance, this);
}

void CoinManager::Start() {
    Reset();
}

void CoinManager::OnDestroy() {
    ReleaseServiceInstance(Instance, this);
}

void CoinManager::Reset() {
    _coins = PlayerPrefs::GetInt(PPK_COINS, initialCoins);
}

void CoinManager::AddCoins(int amount) {
    _coins += amount;
    PlayerPrefs::SetInt(PPK_COINS, _coins);
    CoinsUpdated.Raise(_coins);
}

void CoinManager::RemoveCoins(int amount) {
    _coins -= amount;
    PlayerPrefs::SetInt(PPK_COINS, _coins);
    CoinsUpdated.Raise(_coins);
}
