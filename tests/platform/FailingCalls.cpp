#include "FailingCalls.h"

#include <cerrno>
#include <dlfcn.h>

namespace failing_calls {
namespace {

int pendingSyncError = 0;
int pendingRenameError = 0;
int syncs = 0;

// True (with errno set) when the call is to fail; the error is used up.
bool failThisCall(int& pendingError) {
    if (pendingError == 0)
        return false;
    errno = pendingError;
    pendingError = 0;
    return true;
}

bool failThisSync() {
    ++syncs;
    return failThisCall(pendingSyncError);
}

bool failThisRename() {
    return failThisCall(pendingRenameError);
}

template <typename Function> Function real(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

void failNextSync(int error) {
    pendingSyncError = error;
}

int syncCalls() {
    return syncs;
}

void failNextRename(int error) {
    pendingRenameError = error;
}

} // namespace failing_calls

// The program's calls bind to these definitions rather than the C library's, because the test
// program itself defines them.
extern "C" int fsync(int fd) {
    if (failing_calls::failThisSync())
        return -1;
    static auto next = failing_calls::real<int (*)(int)>("fsync");
    return next(fd);
}

extern "C" int fdatasync(int fd) {
    if (failing_calls::failThisSync())
        return -1;
    static auto next = failing_calls::real<int (*)(int)>("fdatasync");
    return next(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
    if (failing_calls::failThisRename())
        return -1;
    static auto next = failing_calls::real<int (*)(const char*, const char*)>("rename");
    return next(from, to);
}
