// The stored coin balance.
#include "ui/CoinManager.h"

#include <fmt/format.h>

#include "common/Saturating.h"
#include "common/ServiceSingleton.h"
#include "engine/Log.h"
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
    const int stored = PlayerPrefs::GetInt(PPK_COINS, initialCoins);
    // Only a wrapped sum of an older build or a hand edit leaves a negative balance; the player
    // never spends below zero.
    if (stored < 0) {
        engine::Debug::LogWarning(fmt::format(
            "COINS: the stored balance {} is out of range; the balance starts at 0", stored));
        _coins = 0;
        return;
    }
    _coins = stored;
}

void CoinManager::AddCoins(int amount) {
    // A full purse stays full: a wrapped sum would be stored and shown as a debt.
    _coins = SaturatingAdd(_coins, amount);
    PlayerPrefs::SetInt(PPK_COINS, _coins);
    CoinsUpdated.Raise(_coins);
}

void CoinManager::RemoveCoins(int amount) {
    _coins = SaturatingSubtract(_coins, amount);
    PlayerPrefs::SetInt(PPK_COINS, _coins);
    CoinsUpdated.Raise(_coins);
}
