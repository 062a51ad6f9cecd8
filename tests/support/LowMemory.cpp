#include "LowMemory.h"

#include "notefile/StrongNoteCodec.h"
#include "platform/AddressSanitizer.h"

#include <sodium.h>

#include <fstream>
#include <unistd.h>

namespace {

constexpr size_t kMemoryAt = 13; // the header's memory cost, in KiB, little-endian
constexpr size_t kChecksumBytes = 16;
// Room for what the process and a small program it starts go on to take, far below what the
// most memory a note may ask for needs.
constexpr rlim_t kHeadroomBytes = 256u << 20;

rlim_t addressSpaceInUse() {
    size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    return rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE));
}

} // namespace

std::string strongNoteAskingTheMostMemory(std::u16string_view text, std::u16string_view password) {
    std::string note = StrongNoteCodec({1, 8}).seal(text, password).value();
    for (size_t i = 0; i < 4; ++i)
        note[kMemoryAt + i] = static_cast<char>((StrongNoteCodec::kMaxMemoryKiB >> (8 * i)) & 0xFF);
    const size_t covered = note.size() - kChecksumBytes;
    crypto_generichash(reinterpret_cast<unsigned char*>(note.data() + covered), kChecksumBytes,
                       reinterpret_cast<const unsigned char*>(note.data()), covered, nullptr, 0);
    return note;
}

AddressSpaceLimit::AddressSpaceLimit() {
#ifndef QV_ASAN
    if (::getrlimit(RLIMIT_AS, &before_) != 0)
        return;
    rlimit lowered = before_;
    lowered.rlim_cur = addressSpaceInUse() + kHeadroomBytes;
    held_ = lowered.rlim_cur < before_.rlim_cur && ::setrlimit(RLIMIT_AS, &lowered) == 0;
#endif
}

AddressSpaceLimit::~AddressSpaceLimit() {
    if (held_)
        ::setrlimit(RLIMIT_AS, &before_);
}
