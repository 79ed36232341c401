// Buying characters with coins, and the unlock key taken from the object's name.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "tests/game/SceneFixture.h"
#include "ui/Character.h"
#include "ui/CoinManager.h"

namespace {

// Tests Character without the carousel: Copy builds one from a template, and the tests then look
// at its answers, the coin balance and the stored flags.
class CharacterTest : public gametest::SceneTest {
  protected:
    // The session must be running before a test body starts, because the helpers use
    // CoinManager::Instance.
    void SetUp() override {
        SceneTest::SetUp();
        StartSession();
        Frames(1);
    }
    // A copy of a priced character template, as the carousel makes them.
    Character* Copy(const std::string& objectName, int price, bool isFree = false) {
        auto tmpl = engine::GameObject::CreateTemplate(objectName);
        auto* c = tmpl->AddComponent<Character>();
        // Price and free flag are set on the template before it is instantiated, so the copy has
        // them from its start.
        c->price = price;
        c->isFree = isFree;
        return engine::Instantiate(*tmpl)->GetComponent<Character>();
    }
    void SetCoins(int coins) {
        // AddCoins takes a change, not a balance, so the difference is added: going from 0 to 30
        // adds 30.
        CoinManager::Instance->AddCoins(coins - CoinManager::Instance->Coins());
    }
};

TEST_F(CharacterTest, TheKeyIsTheNameAfterTheFirstUnderscore) {
    EXPECT_EQ(Copy("Human_Cowboy", 100)->characterName, "Cowboy");
    EXPECT_EQ(Copy("Human_Big_Guy", 100)->characterName, "Big_Guy");
    EXPECT_EQ(Copy("Loner", 100)->characterName, "Loner");
    EXPECT_EQ(Copy("_Lead", 100)->characterName, "Lead");
}

TEST_F(CharacterTest, ABalanceEqualToThePriceBuysItOnceAndFlushes) {
    Character* c = Copy("Human_Cowboy", 100);
    SetCoins(100);
    const int savesBefore = store->SaveCount();
    EXPECT_FALSE(c->IsUnlocked());

    EXPECT_TRUE(c->Unlock());
    EXPECT_EQ(CoinManager::Instance->Coins(), 0);
    EXPECT_EQ(store->GetInt("KORMI_COINS"), 0);
    EXPECT_EQ(store->GetInt("Cowboy"), 1);
    EXPECT_GT(store->SaveCount(), savesBefore);
    EXPECT_TRUE(c->IsUnlocked());

    // 30 coins would not pay the price of 100, so success here can only come from ownership.
    SetCoins(30);
    EXPECT_TRUE(c->Unlock()) << "owned: nothing is charged";
    EXPECT_EQ(CoinManager::Instance->Coins(), 30);
}

TEST_F(CharacterTest, TooFewCoinsChangeNothing) {
    Character* c = Copy("Human_Skier", 200);
    SetCoins(199);
    EXPECT_FALSE(c->Unlock());
    EXPECT_EQ(CoinManager::Instance->Coins(), 199);
    // A refused purchase leaves no key at all, not even one holding 0.
    EXPECT_FALSE(store->HasKey("Skier"));
    EXPECT_FALSE(c->IsUnlocked());
}

TEST_F(CharacterTest, FreeCharactersAndOnlyTheValueOneCountAsOwned) {
    Character* free = Copy("Human_Runner", 500, true);
    SetCoins(0);
    EXPECT_TRUE(free->IsUnlocked());
    EXPECT_TRUE(free->Unlock());
    // A free character is owned without a record, so unlocking it writes nothing.
    EXPECT_FALSE(store->HasKey("Runner"));

    Character* odd = Copy("Human_Cop", 300);
    // Ownership needs exactly 1; another nonzero number does not count.
    store->SetInt("Cop", 2);
    EXPECT_FALSE(odd->IsUnlocked());
    // Two characters whose names share the part after "_" share the flag.
    store->SetInt("Cop", 1);
    EXPECT_TRUE(Copy("Villain_Cop", 999)->IsUnlocked());
}

}  // namespace
