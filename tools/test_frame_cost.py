#!/usr/bin/env python3
"""The frame cost's reading of callgrind_annotate: the listing differs with the folder it runs in."""

import os
import sys
import unittest
from unittest import mock

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import frame_cost  # noqa: E402

FRAME = frame_cost.FRAME
BOT = frame_cost.PARTS["bot"]

# Run outside the source tree: every line names its object.
AWAY = f"""
50,508,115 (100.0%)  >   /src/app/GameSession.cpp:app::GameSession::Step(double) (180x) [/b/game]
50,508,115 (100.0%)  >   /src/engine/Engine.cpp:{FRAME} (180x) [/b/game]
50,508,115 (100.0%)  *  /src/engine/Engine.cpp:{FRAME} [/b/game]
 2,305,438 ( 4.56%)  >   /src/app/AutoplayBot.cpp:{BOT} (180x) [/b/game]
 2,305,438 ( 4.56%)  *  /src/app/AutoplayBot.cpp:{BOT} [/b/game]
     3,540 ( 0.01%)  *  /src/engine/Engine.h:{FRAME}
"""

# Run from the source tree: calls lose their object, and the function is listed once a file.
HOME = f"""
50,508,115 (100.0%)  *  /src/engine/Engine.cpp:{FRAME}
50,508,115 (100.0%)  >   /src/engine/Engine.cpp:{FRAME} (180x)
50,501,785 (99.99%)  *  engine/Engine.cpp:{FRAME} [/b/game]
 2,305,438 ( 4.56%)  >   app/AutoplayBot.cpp:{BOT} (180x)
 2,300,004 ( 4.55%)  *  app/AutoplayBot.cpp:{BOT} [/b/game]
     3,540 ( 0.01%)  *  engine/Engine.h:{FRAME}
"""


class InclusiveTest(unittest.TestCase):
    def test_both_listings_give_the_frames_and_the_whole_counts(self):
        for name, listing in (("away", AWAY), ("home", HOME)):
            with self.subTest(name), mock.patch.object(frame_cost.subprocess, "run") as run:
                run.return_value.stdout = listing
                totals, calls = frame_cost.inclusive("profile")
                self.assertEqual(calls[FRAME], 180)
                self.assertEqual(calls[BOT], 180)
                # The largest listing of a function is all of it, not the header's last few.
                self.assertEqual(totals[FRAME], 50_508_115)
                self.assertGreater(totals[BOT], 2_300_000)


if __name__ == "__main__":
    unittest.main()
