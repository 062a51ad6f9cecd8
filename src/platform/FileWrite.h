#pragma once

#include <string_view>

namespace platform {

// Writes every byte to the open file. Returns 0, or the errno of the write that failed; past a
// file size limit that is EFBIG, where the kernel would otherwise end the process with SIGXFSZ.
int writeAll(int fd, std::string_view bytes);

} // namespace platform
