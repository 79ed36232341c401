// Trigger contacts: enter and exit once, silent ends, who receives the messages, which pairs count,
// handler safety.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physicstest::ContactLog;
using Lines = std::vector<std::string>;

namespace {

// Contacts are checked mostly through the journal: a test places objects carrying logs, runs
// steps, and compares the lines taken since the last look. Because whole lists are compared, a
// message sent twice, sent to the wrong object or sent out of order fails as surely as a missing
// one. Tests with several cases shift each scene along x or clear it away, and run a step before
// the next one so that old contacts cannot leak in.
class TriggerContactTest : public physicstest::PhysicsTest {};

TEST_F(TriggerContactTest, EnterOnceStaySilentWhileOverlappingThenExitOnce) {
    GameObject* house = Object("house");
    Box(house, {2, 2, 2}, false);
    Log(house, "house");
    GameObject* runner = Object("runner", {10, 0, 0});
    Body(runner);
    Box(runner, {1, 1, 1}, true);
    Log(runner, "runner");

    Steps(2);
    EXPECT_TRUE(TakeJournal().empty());

    runner->transform()->SetPosition({0.5f, 0, 0});
    Steps(1);
    // The body's object carries the collider too: it hears each message once.
    EXPECT_EQ(TakeJournal(), (Lines{"house+runner", "runner+house"}));

    Steps(10);
    // Moved but still overlapping: the pair is worked out anew, yet a lasting contact must say
    // nothing.
    runner->transform()->SetPosition({0.8f, 0, 0.3f});
    Steps(3);
    EXPECT_TRUE(TakeJournal().empty());

    runner->transform()->SetPosition({10, 0, 0});
    Steps(1);
    EXPECT_EQ(TakeJournal(), (Lines{"house-runner", "runner-house"}));
    Steps(3);
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_EQ(physics->ContactCount(), 0u);
}

TEST_F(TriggerContactTest, DisabledDeactivatedOrDestroyedEndsSilentlyAndComingBackEntersAgain) {
    struct Scene {
        GameObject* house;
        BoxCollider* houseBox;
        GameObject* runner;
        BoxCollider* runnerBox;
    };
    struct Case {
        const char* name;
        std::function<void(Scene&)> end;
        // Null makes the function empty, which tests as false, so the part about coming back is
        // skipped.
        std::function<void(Scene&)> restore;  // empty: nothing comes back
        bool runnerGone = false;
    };
    const Case cases[] = {
        {"runner's collider disabled", [](Scene& s) { s.runnerBox->SetEnabled(false); },
         [](Scene& s) { s.runnerBox->SetEnabled(true); }},
        {"house's collider disabled", [](Scene& s) { s.houseBox->SetEnabled(false); },
         [](Scene& s) { s.houseBox->SetEnabled(true); }},
        {"runner deactivated", [](Scene& s) { s.runner->SetActive(false); },
         [](Scene& s) { s.runner->SetActive(true); }},
        {"house's parent deactivated", [](Scene& s) { s.house->parent()->SetActive(false); },
         [](Scene& s) { s.house->parent()->SetActive(true); }},
        {"runner destroyed", [](Scene& s) { Destroy(s.runner); }, nullptr, true},
        {"house's collider destroyed", [](Scene& s) { Destroy(s.houseBox); }, nullptr},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        x += 100;
        Scene s;
        // The house hangs below a wall so that one case can switch it off from above, through its
        // parent.
        GameObject* wall = Object("wall", {x, 0, 0});
        s.house = Object("house", {x, 0, 0}, wall);
        s.houseBox = Box(s.house, {2, 2, 2}, false);
        Log(s.house, "house");
        s.runner = Object("runner", {x + 0.5f, 0, 0});
        Body(s.runner);
        s.runnerBox = Box(s.runner, {1, 1, 1}, true);
        Log(s.runner, "runner");
        Steps(1);
        // An assertion, since without the first enter the silence checked below would prove
        // nothing.
        ASSERT_EQ(TakeJournal(), (Lines{"house+runner", "runner+house"}));

        c.end(s);
        Steps(3);
        EXPECT_TRUE(TakeJournal().empty());
        if (c.restore) {
            c.restore(s);
            Steps(2);
            // What came back registers anew, so it may now speak first.
            Lines again = TakeJournal();
            // Sorting removes the order from the check, leaving that both sides enter again
            // exactly once.
            std::sort(again.begin(), again.end());
            EXPECT_EQ(again, (Lines{"house+runner", "runner+house"}));
        }
        EXPECT_LE(physics->ContactCount(), 1u);
        // Takes the house with it. The runner has no parent and is destroyed on its own, unless
        // the case has already done so.
        Destroy(wall);
        if (!c.runnerGone) Destroy(s.runner);
        Steps(1);
        EXPECT_TRUE(TakeJournal().empty());
    }
}

// The zombie's layout: the body on the object, a detection sphere on its first child and a
// contact box on another child; the player's body above its trigger box.
TEST_F(TriggerContactTest, ContactsOfChildCollidersReachTheBodysObject) {
    GameObject* zombie = Object("zombie");
    Body(zombie);
    Log(zombie, "zombie");
    GameObject* range = Object("range", {}, zombie);
    Sphere(range, 5, true);
    Log(range, "range");
    GameObject* contact = Object("contact", {}, zombie);
    contact->tag = "Zombie";
    Box(contact, {1, 2, 1}, true);

    GameObject* player = Object("player", {20, 0, 0});
    Body(player);
    Log(player, "player");
    GameObject* main = Object("main", {20, 0, 0}, player);
    Box(main, {1, 2, 1}, true);
    Log(main, "main");
    Steps(1);
    EXPECT_TRUE(TakeJournal().empty());

    player->transform()->SetPosition({4, 0, 0});
    Steps(1);
    // At x = 4 the player's box spans 3.5 to 4.5: inside the detection sphere of 5, clear of the
    // contact box, which ends at 0.5. On both sides the collider's own object hears first, then
    // the object with the body. The name reported is that of the collider touched, "main", and not
    // of its body's object.
    EXPECT_EQ(TakeJournal(), (Lines{"range+main", "zombie+main", "main+range", "player+range"}));

    player->transform()->SetPosition({0.8f, 0, 0});
    Steps(1);
    // The second contact adds three lines and not four, because the contact box's object carries
    // no log. The range's contact goes on silently.
    EXPECT_EQ(TakeJournal(), (Lines{"zombie+main", "main+contact", "player+contact"}));

    player->transform()->SetPosition({20, 0, 0});
    Steps(1);
    // Each contact ends separately, so the zombie hears of "main" twice: once for its range and
    // once for its contact box.
    EXPECT_EQ(TakeJournal(), (Lines{"range-main", "zombie-main", "main-range", "player-range",
                                    "zombie-main", "main-contact", "player-contact"}));
}

TEST_F(TriggerContactTest, OnlyPairsWithATriggerAndABodyTouch) {
    enum BodyOf { NONE, KINEMATIC, DYNAMIC, SHARED };  // SHARED: b is a child of a, on a's body
    struct Case {
        const char* name;
        bool aTrigger;
        BodyOf aBody;
        bool bTrigger;
        BodyOf bBody;
        bool touches;
    };
    // The shapes overlap in every case, with centres 0.5 apart and half sizes of 0.5, so the
    // outcome depends on the triggers and bodies alone.
    const Case cases[] = {
        {"static trigger, static solid", true, NONE, false, NONE, false},
        {"two static triggers", true, NONE, true, NONE, false},
        {"static trigger, kinematic solid", true, NONE, false, KINEMATIC, true},
        {"static solid, kinematic trigger", false, NONE, true, KINEMATIC, true},
        {"two kinematic triggers", true, KINEMATIC, true, KINEMATIC, true},
        {"static solid, dynamic trigger", false, NONE, true, DYNAMIC, true},
        {"two solids with bodies", false, KINEMATIC, false, KINEMATIC, false},
        {"two triggers of one body", true, KINEMATIC, true, SHARED, false},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        x += 50;
        GameObject* a = Object("a", {x, 5, 0});
        GameObject* b = Object("b", {x + 0.5f, 5, 0}, c.bBody == SHARED ? a : nullptr);
        // NONE and SHARED add nothing here; a shared collider gets its body from being the child
        // of a.
        for (auto [o, body] : {std::pair{a, c.aBody}, std::pair{b, c.bBody}}) {
            if (body == KINEMATIC) Body(o, true);
            if (body == DYNAMIC) Body(o, false)->useGravity = false;
        }
        Collider* ca = Box(a, {1, 1, 1}, c.aTrigger);
        Collider* cb = Sphere(b, 0.5f, c.bTrigger);
        Log(a, "a");
        Log(b, "b");
        Steps(1);
        EXPECT_EQ(physics->InContact(*ca, *cb), c.touches);
        // The messages must agree with the contact query: some line when the pair touches, silence
        // when it does not.
        EXPECT_EQ(TakeJournal().empty(), !c.touches);
        // Destroying a takes its child b along, so the shared case needs this one call.
        Destroy(c.bBody == SHARED ? a : b);
        if (c.bBody != SHARED) Destroy(a);
        Steps(1);
        TakeJournal();
    }
}

// A wall yawed 45 degrees: its world box reaches far past it, so a test on bounds alone would
// report a contact beside the wall.
TEST_F(TriggerContactTest, RotatedBoxesAreTestedAsTurned) {
    GameObject* wall = Object("wall");
    wall->transform()->SetEulerAngles({0, 45, 0});
    BoxCollider* wallBox = Box(wall, {20, 4, 1}, false);  // long axis along (1, 0, -1)

    struct Case {
        const char* name;
        bool sphere;
        Vector3 at;
        bool touches;
    };
    // The wall's faces lie 0.5 from its middle plane. The point (6, 0, 6) is 8.49 away from that
    // plane, while (6, 0, -6) lies on it, within the half length of 10. The grazing box is 0.99
    // away, but its corner reaches 0.71 towards the wall, so it touches (0.5 + 0.71 = 1.21). The
    // last sphere is 1.06 away and reaches just 0.5 + 0.5 = 1.
    const Case cases[] = {
        {"box beside the wall, inside its bounds", false, {6, 0, 6}, false},
        {"sphere beside the wall, inside its bounds", true, {6, 0, 6}, false},
        {"box along the wall", false, {6, 0, -6}, true},
        {"sphere along the wall", true, {6, 0, -6}, true},
        {"box grazing the wall's face", false, {0.7f, 0, 0.7f}, true},
        {"sphere just off the wall's face", true, {0.75f, 0, 0.75f}, false},
    };
    GameObject* probe = Object("probe", {100, 0, 0});
    Body(probe);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Checks the premise of the test: each point lies within the wall's bounds, about 7.42
        // either way in x and z, so bounds alone would report a contact in all the cases.
        ASSERT_TRUE(wallBox->bounds().Contains(c.at));
        Collider* shape = c.sphere ? static_cast<Collider*>(Sphere(probe, 0.5f, true))
                                   : static_cast<Collider*>(Box(probe, {1, 1, 1}, true));
        probe->transform()->SetPosition(c.at);
        Steps(1);
        EXPECT_EQ(physics->InContact(*shape, *wallBox), c.touches);
        // The probe object is reused, so its shape must go before the next case adds another.
        Destroy(shape);
        probe->transform()->SetPosition({100, 0, 0});
        Steps(1);
    }
}

TEST_F(TriggerContactTest, EventsComeExitsFirstThenInRegistrationOrder) {
    GameObject* h1 = Object("h1", {0, 0, 0});
    GameObject* h2 = Object("h2", {3, 0, 0});
    GameObject* h3 = Object("h3", {6, 0, 0});
    // The order of adding the boxes differs on purpose from the order of creating the objects and
    // from their places, so that the events show which one counts.
    for (GameObject* h : {h3, h1, h2}) Box(h, {2, 2, 2}, false);  // registered h3, h1, h2
    GameObject* runner = Object("runner", {0, 0, 0});
    Body(runner);
    BoxCollider* reach = Box(runner, {1, 1, 1}, true);
    Log(runner, "runner");
    Steps(1);
    EXPECT_EQ(TakeJournal(), (Lines{"runner+h1"}));

    // Leaving h1 and reaching the other two in the same step.
    runner->transform()->SetPosition({4.5f, 0, 0});
    // Widened to span 3.5 to 5.5, the box overlaps both h2 (2 to 4) and h3 (5 to 7). At its old
    // width of 1 it would only have met their edges.
    reach->size = {2, 1, 1};
    Steps(1);
    // The exit leads although h1 was registered after h3. Among the enters h3 precedes h2, as it
    // was registered first.
    EXPECT_EQ(TakeJournal(), (Lines{"runner-h1", "runner+h3", "runner+h2"}));
}

// Handlers run while the step's other events wait; what they switch off must not hear more.
TEST_F(TriggerContactTest, HandlersMaySwitchOffOrSpawnCollidersDuringDispatch) {
    struct Scene {
        GameObject* runner;
        BoxCollider* runnerBox;
        GameObject* h2;
        GameObject* spawned = nullptr;
    };
    struct Case {
        const char* name;
        std::function<void(Scene&)> act;  // run by h1's first enter
        Lines first;                      // that step
        Lines next;                       // the step after
        std::function<void(Scene&)> restore;
        Lines afterRestore;
    };
    const Case cases[] = {
        {"h1 destroys the runner",
         [](Scene& s) {
             Destroy(s.runner);
             // Cleared so that the cleanup at the end of the case does not destroy the runner a
             // second time.
             s.runner = nullptr;
         },
         Lines{"h1+runner"},
         {},
         nullptr,
         {}},
        {"h1 disables the runner's collider",
         [](Scene& s) { s.runnerBox->SetEnabled(false); },
         Lines{"h1+runner"},
         {},
         [](Scene& s) { s.runnerBox->SetEnabled(true); },
         Lines{"h1+runner", "runner+h1", "h2+runner", "runner+h2"}},
        {"h1 deactivates h2",
         [](Scene& s) { s.h2->SetActive(false); },
         Lines{"h1+runner", "runner+h1"},
         {},
         [](Scene& s) { s.h2->SetActive(true); },
         Lines{"runner+h2", "h2+runner"}},  // h2 now registered last
        {"h1 spawns a third house on the runner",
         [](Scene& s) {
             // Spawned while events are being handed out, the new house takes no part in this
             // step; its contact is found in the next one. It carries no log, so just the runner
             // reports it.
             s.spawned = CurrentWorld().CreateGameObject("h3");
             s.spawned->transform()->SetPosition(s.runner->transform()->position());
             s.spawned->AddComponent<BoxCollider>();
         },
         Lines{"h1+runner", "runner+h1", "h2+runner", "runner+h2"},
         Lines{"runner+h3"},
         nullptr,
         {}},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        x += 100;
        Scene s;
        // h1's box is added first, so its contact is handed out first and the hook acts while h2's
        // events still wait. The two houses overlap, but two solids without bodies do not touch.
        GameObject* h1 = Object("h1", {x, 0, 0});
        Box(h1, {2, 2, 2}, false);
        bool acted = false;
        // The hook holds the scene by reference, so members filled in below are in place when the
        // step calls it. The flag keeps it from acting again when a restored collider makes h1
        // enter once more.
        Log(h1, "h1")->onContact = [&](Collider&, bool enter) {
            if (enter && !acted) {
                acted = true;
                c.act(s);
            }
        };
        s.h2 = Object("h2", {x + 1, 0, 0});
        Box(s.h2, {2, 2, 2}, false);
        Log(s.h2, "h2");
        s.runner = Object("runner", {x + 0.5f, 0, 0});
        Body(s.runner);
        s.runnerBox = Box(s.runner, {1, 1, 1}, true);
        Log(s.runner, "runner");

        Steps(1);
        EXPECT_EQ(TakeJournal(), c.first);
        Steps(1);
        EXPECT_EQ(TakeJournal(), c.next);
        Steps(2);
        EXPECT_TRUE(TakeJournal().empty()) << "no exit for what was switched off";
        if (c.restore) {
            c.restore(s);
            Steps(1);
            // Coming back counts as a fresh contact. With h2 restored, its contact with the runner
            // alone is reported, since h1's never ended.
            EXPECT_EQ(TakeJournal(), c.afterRestore);
        }
        // Null entries are skipped: the runner a case destroyed, and the third house that most
        // cases do not spawn.
        for (GameObject* o : {h1, s.h2, s.runner, s.spawned}) {
            if (o) Destroy(o);
        }
        Steps(1);
        TakeJournal();
    }
}

// Boarding: a vehicle without a body becomes the player's child and so the player's collider.
TEST_F(TriggerContactTest, AColliderReparentedUnderABodyBelongsToIt) {
    GameObject* house = Object("house");
    Box(house, {4, 2, 4}, false);
    // The vehicle overlaps the house from the start, yet neither has a body, so there is no
    // contact until it joins the player's.
    GameObject* vehicle = Object("vehicle", {1, 0, 0});
    BoxCollider* vehicleBox = Box(vehicle, {2, 1, 3}, true);
    GameObject* player = Object("player", {30, 0, 0});
    Body(player);
    Log(player, "player");
    Steps(2);
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_EQ(vehicleBox->attachedRigidbody(), nullptr);

    // Keeping its world place means that the vehicle does not move, so the new contact comes from
    // the change of body alone. The attached body is right at once, before any step.
    vehicle->transform()->SetParent(player->transform(), true);
    EXPECT_EQ(vehicleBox->attachedRigidbody(), player->GetComponent<Rigidbody>());
    Steps(1);
    EXPECT_EQ(TakeJournal(), (Lines{"player+house"}));

    vehicle->transform()->SetParent(nullptr, true);
    Steps(1);
    // The exit goes to the player, who heard the enter, although the vehicle no longer has a body
    // by the time the contact ends.
    EXPECT_EQ(TakeJournal(), (Lines{"player-house"}));
}

// Getting out: the player's handler hands the vehicle back to the street while the same step
// still holds another contact of the vehicle's box. That contact is no longer the player's.
TEST_F(TriggerContactTest, AContactOfAColliderAnEarlierHandlerMovedOffItsBodyIsDropped) {
    struct Case {
        const char* name;
        bool toAnotherBody;
        Lines next;  // the step after the move
    };
    const Case cases[] = {
        {"back to no body", false, {}},
        {"under another body", true, Lines{"other+wreck", "other+house"}},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        x += 100;
        GameObject* player = Object("player", {x, 0, 0});
        Body(player);
        GameObject* vehicle = Object("vehicle", {x, 0, 0}, player);
        // The trigger reaches from z = x-independent -2 to 2, so it overlaps both the wreck at 1
        // and the house at -1 in the same step.
        Box(vehicle, {2, 1, 4}, true);
        GameObject* other = Object("other", {x + 50, 0, 0});
        Body(other);
        Log(other, "other");
        GameObject* street = Object("street");
        // Registered after the vehicle, so the wreck's contact comes first.
        GameObject* wreck = Object("wreck", {x, 0, 1});
        Box(wreck, {1, 1, 1}, true);
        GameObject* house = Object("house", {x, 0, -1});
        Box(house, {1, 1, 1}, false);
        Log(player, "player")->onContact = [&](Collider& touched, bool enter) {
            // Acts on the wreck's enter alone, which leaves the house's contact still waiting in
            // the same round of events.
            if (!enter || touched.gameObject() != wreck) return;
            vehicle->transform()->SetParent(
                c.toAnotherBody ? other->transform() : street->transform(), true);
        };

        Steps(1);
        EXPECT_EQ(TakeJournal(), (Lines{"player+wreck"})) << "the house never reaches the player";
        Steps(1);
        // Under the other body both contacts start afresh and are reported to it, the wreck's
        // included. On the street the vehicle has no body, so nothing touches.
        EXPECT_EQ(TakeJournal(), c.next);
        vehicle->transform()->SetPosition({x, 0, 30});
        Steps(1);
        const Lines exits = c.toAnotherBody ? Lines{"other-wreck", "other-house"} : Lines{};
        EXPECT_EQ(TakeJournal(), exits) << "the player hears no exit of what it never entered";
        // The vehicle is not listed because it goes with its new parent, either the street or the
        // other body's object.
        for (GameObject* o : {player, other, street, wreck, house}) Destroy(o);
        Steps(1);
        TakeJournal();
    }
}

TEST_F(TriggerContactTest, ABodyAddedOrRemovedAboveAColliderChangesWhatItTouches) {
    GameObject* house = Object("house");
    Box(house, {4, 2, 4}, false);
    GameObject* car = Object("car", {1, 0, 0});
    // The log sits with the future body and not with the collider on the child, so lines appear
    // only when messages are passed up to the body's object.
    Log(car, "car");
    GameObject* bumper = Object("bumper", {1, 0, 0}, car);
    Box(bumper, {2, 1, 3}, true);
    Steps(1);
    EXPECT_TRUE(TakeJournal().empty());

    // Nothing moves in this test: each contact begins or ends purely because a body appears, goes,
    // or is switched on.
    Rigidbody* body = Body(car);
    Steps(1);
    EXPECT_EQ(TakeJournal(), (Lines{"car+house"}));

    Destroy(body);
    Steps(1);
    EXPECT_EQ(TakeJournal(), (Lines{"car-house"}))
        << "no body, no contact; the body's object hears the end";
    Steps(2);
    EXPECT_TRUE(TakeJournal().empty());

    // Switched off before any step has run, so the body is not counted even once.
    Body(car)->SetEnabled(false);
    Steps(1);
    EXPECT_TRUE(TakeJournal().empty()) << "a disabled body does not count";
    car->GetComponent<Rigidbody>()->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(TakeJournal(), (Lines{"car+house"}));
}

TEST_F(TriggerContactTest, ShapeChangesWhileEnabledAreSeen) {
    GameObject* zombie = Object("zombie");
    Body(zombie);
    SphereCollider* range = Sphere(Object("range", {}, zombie), 1, true);
    GameObject* main = Object("main", {4, 0, 0});
    BoxCollider* mainBox = Box(main, {1, 1, 1}, false);
    Steps(1);
    EXPECT_FALSE(physics->InContact(*range, *mainBox));

    // The box starts at x = 3.5: out of reach for a radius of 1, within reach for 5. The field is
    // set directly, so the step itself has to notice the change.
    range->radius = 5;  // the detection range is set on the pooled zombie
    Steps(1);
    EXPECT_TRUE(physics->InContact(*range, *mainBox));

    range->radius = 1;
    // The centre shifts to 4 - 2.8 = 1.2, so the box spans 0.7 to 1.7 and meets the sphere of
    // radius 1.
    mainBox->center = {-2.8f, 0, 0};
    Steps(1);
    EXPECT_TRUE(physics->InContact(*range, *mainBox));

    // Shrunk about the same centre, the box now starts at 1.15, just outside the sphere.
    mainBox->size = {0.1f, 0.1f, 0.1f};
    Steps(1);
    EXPECT_FALSE(physics->InContact(*range, *mainBox));
}

TEST_F(TriggerContactTest, PhysicsArrivingLateTakesInTheSceneAndLeavingEarlyIsSafe) {
    // The scene is built, and even stepped, with no physics present, so whatever attaches later
    // must find the objects by itself.
    physics.reset();
    GameObject* house = Object("house");
    Box(house, {2, 2, 2}, false);
    Log(house, "house");
    GameObject* hidden = Object("hidden");
    Box(hidden, {2, 2, 2}, false);
    hidden->SetActive(false);
    GameObject* runner = Object("runner", {0.5f, 0, 0});
    Body(runner);
    Box(runner, {1, 1, 1}, true);
    Steps(1);

    physics = std::make_unique<PhysicsWorld>();
    physics->Attach(*engine);
    // The house and the runner count; the inactive object's collider does not, though it overlaps
    // them.
    EXPECT_EQ(physics->ColliderCount(), 2u);
    EXPECT_EQ(physics->BodyCount(), 1u);
    Steps(1);
    EXPECT_EQ(TakeJournal(), (Lines{"house+runner"}));

    // Colliders outliving the physics, then going away, must not reach back into it.
    physics.reset();
    EXPECT_EQ(engine->Service<PhysicsWorld>(), nullptr);
    // Activating and destroying are moments when a collider would register or leave, so both are
    // tried with the physics gone.
    hidden->SetActive(true);
    Destroy(house);
    Steps(2);
    EXPECT_TRUE(TakeJournal().empty());
}

}  // namespace
