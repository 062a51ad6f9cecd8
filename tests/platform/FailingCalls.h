#pragma once

// A stand-in for the system's fsync and fdatasync, linked into the atomic file test only: it
// counts the calls and, once armed, fails the next one with the given error instead of syncing.
namespace failing_sync {

void failNextSync(int error);
int syncCalls();

} // namespace failing_sync
