// Which environment a character gets: its own by name, letters compared without regard to case,
// or the default.
#include <gtest/gtest.h>

#include <string>

#include "game/EnvironmentManager.h"
#include "ui/Character.h"

namespace {

Character Named(const std::string& name) {
    Character c;
    c.characterName = name;
    return c;
}

TEST(EnvironmentManagerTest, ACharacterGetsTheFirstEntryWithItsNameInAnyCaseElseTheDefault) {
    Character runner = Named("Runner");
    Character cop = Named("cop");
    Character otherCop = Named("COP");
    EnvironmentManager manager;
    manager.defaultEnvironment.numberOfObjectInAWall = 0;
    EnvironmentManager::Environment unnamed;  // an entry without a character never matches
    unnamed.numberOfObjectInAWall = 1;
    EnvironmentManager::Environment forRunner;
    forRunner.character = &runner;
    forRunner.numberOfObjectInAWall = 2;
    EnvironmentManager::Environment forCop;
    forCop.character = &cop;
    forCop.numberOfObjectInAWall = 3;
    EnvironmentManager::Environment secondForCop = forCop;
    secondForCop.numberOfObjectInAWall = 4;
    manager.environmentList = {unnamed, forRunner, forCop, secondForCop};

    struct Case {
        const char* what;
        const Character* asked;
        int expected;  // numberOfObjectInAWall tells the entries apart
    };
    Character runnerUpper = Named("RUNNER");
    Character stranger = Named("Chef");
    Character empty = Named("");
    const Case cases[] = {
        {"own entry", &runner, 2},
        {"the same name in other letter case", &runnerUpper, 2},
        {"the first of two matching entries", &otherCop, 3},
        {"no entry of its own", &stranger, 0},
        {"an empty name matches no entry", &empty, 0},
        {"no character at all", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(manager.GetEnvironmentForCharacter(c.asked).numberOfObjectInAWall, c.expected);
    }
    // The default is handed out itself, so a run's changes to it are the scene's.
    EXPECT_EQ(&manager.GetEnvironmentForCharacter(&stranger), &manager.defaultEnvironment);
}

}  // namespace
