#pragma once

// Stand-ins for the system's fsync, fdatasync and rename, linked into the atomic file test only:
// they count the syncs and, once armed, fail the next call with the given error instead of
// making it.
namespace failing_calls {

void failNextSync(int error);
int syncCalls();
void failNextRename(int error);

} // namespace failing_calls
