// The --clock option: a local time with its zone, as the one instant it names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/clock/Ticks.h"

namespace {

using engine::Ticks;

// Runs ParseClock over tables of accepted and refused texts. An accepted text must give back the
// UTC instant in ticks and the zone's offset in seconds, and a refused one must return false. Each
// table is followed by one check beyond ParseClock: the default start time, and the message
// ParseCommandLine gives for a bad --clock.
TEST(CommandLineClock, ALocalTimeAndZoneNameOneInstant) {
    struct Case {
        const char* text;
        engine::CivilDateTime utc;
        int offset;
    };
    // UTC is the local time minus the offset: 23:30 at -05:30 is 23:30 plus 5:30, so 05:00 the
    // next day, here in the next year, and the offset is -(5 * 3600 + 30 * 60) = -19800.
    const Case cases[] = {
        {"2025-01-01T12:00:00+00:00", {2025, 1, 1, 12, 0, 0, 0}, 0},
        {"2025-01-01T12:00:00Z", {2025, 1, 1, 12, 0, 0, 0}, 0},
        {"2024-03-05T12:00:00+02:00", {2024, 3, 5, 10, 0, 0, 0}, 7200},
        {"2024-12-31T23:30:00-05:30", {2025, 1, 1, 5, 0, 0, 0}, -19800},
        {"2024-02-29T00:00:00+14:00", {2024, 2, 28, 10, 0, 0, 0}, 50400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int64_t utc = 0;
        // No case expects 1, so an offset left unwritten fails even where the zone is zero.
        int offset = 1;
        ASSERT_TRUE(app::ParseClock(c.text, utc, offset));
        EXPECT_EQ(Ticks::ToCivil(utc), c.utc);
        EXPECT_EQ(offset, c.offset);
    }
    EXPECT_EQ(Ticks::ToCivil(app::Options::DEFAULT_CLOCK_START_UTC),
              (engine::CivilDateTime{2025, 1, 1, 12, 0, 0, 0}));
}

TEST(CommandLineClock, WhatIsNotSuchATimeIsRefused) {
    // Some are near misses of accepted texts: 29 February exists in 2024 but not in 2025, and
    // +14:00 passes where +15:00 does not. The last two keep the full length with a character out
    // of place.
    for (const char* text :
         {"", "2025-01-01", "2025-01-01 12:00:00+00:00", "2025-02-29T12:00:00+00:00",
          "2025-04-31T12:00:00+00:00", "2025-01-01T24:00:00+00:00", "2025-01-01T12:60:00+00:00",
          "2025-01-01T12:00:00+15:00", "2025-01-01T12:00:00*01:00", "2025-13-01T12:00:00+00:00",
          "0000-01-01T00:00:00+00:00", "2025-01-01T12:00:00+1:000", "-025-01-01T12:00:00+00:00"}) {
        SCOPED_TRACE(text);
        int64_t utc = 0;
        int offset = 0;
        EXPECT_FALSE(app::ParseClock(text, utc, offset));
    }
    const char* argv[] = {"undead-avenue", "--clock", "tomorrow"};
    EXPECT_NE(app::ParseCommandLine(3, argv).error.find("--clock needs a local time"),
              std::string::npos);
}

}  // namespace
