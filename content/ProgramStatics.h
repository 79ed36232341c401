// The game's program-wide statics (instances, run counter, subscribers) put back as at start.
#pragma once

namespace content {

// Called by a session before its engine starts, and by tests that run several programs in one
// process: nothing of an earlier run may leak into the next through a static.
void ResetProgramStatics();

}  // namespace content
