#include "FailingSync.h"

#include <cerrno>
#include <dlfcn.h>

namespace failing_sync {
namespace {

int pendingError = 0;
int calls = 0;

// Counts the call; true (with errno set) when it is to fail.
bool failThisCall() {
    ++calls;
    if (pendingError == 0)
        return false;
    errno = pendingError;
    pendingError = 0;
    return true;
}

template <typename Function> Function real(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

void failNextSync(int error) {
    pendingError = error;
}

int syncCalls() {
    return calls;
}

} // namespace failing_sync

// The program's calls bind to these definitions rather than the C library's, because the test
// program itself defines them.
extern "C" int fsync(int fd) {
    if (failing_sync::failThisCall())
        return -1;
    static auto next = failing_sync::real<int (*)(int)>("fsync");
    return next(fd);
}

extern "C" int fdatasync(int fd) {
    if (failing_sync::failThisCall())
        return -1;
    static auto next = failing_sync::real<int (*)(int)>("fdatasync");
    return next(fd);
}
