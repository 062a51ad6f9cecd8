/*
 * Repeats write from where the last one stopped until all bytes are out, ignoring SIGXFSZ
 * meanwhile and restoring its previous handling on success and failure alike.
 */
#include "platform/FileWrite.h"

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <unistd.h>

namespace platform {

int writeAll(int fd, std::string_view bytes) {
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &previous);
    int error = 0;
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, so EIO ends the loop.
            error = n < 0 ? errno : EIO;
            break;
        }
        done += static_cast<size_t>(n);
    }
    ::sigaction(SIGXFSZ, &previous, nullptr);
    return error;
}

} // namespace platform
