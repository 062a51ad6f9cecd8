#include "notefile/DiskState.h"

#include "notefile/NoteLimits.h"
#include "platform/FileRead.h"

#include <cerrno>

namespace {

using Status = platform::FileContents::Status;

constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr uint64_t kFnvPrime = 0x100000001b3ull;

bool isMissing(int error) {
    return error == ENOENT || error == ENOTDIR;
}

} // namespace

uint64_t contentHash(std::string_view bytes) {
    uint64_t hash = kFnvOffset;
    for (unsigned char byte : bytes)
        hash = (hash ^ byte) * kFnvPrime;
    return hash;
}

DiskState DiskState::of(const platform::FileContents& file) {
    DiskState state;
    switch (file.status) {
    case Status::Ok:
        state.presence = Presence::Present;
        state.size = file.bytes.size();
        state.modified = file.modified;
        state.hash = contentHash(file.bytes);
        break;
    case Status::Failed:
        state.presence = isMissing(file.error) ? Presence::Missing : Presence::Unreadable;
        break;
    default:
        state.presence = Presence::Unreadable;
        break;
    }
    return state;
}

DiskState DiskState::look(std::u16string_view path) {
    using Stamp = platform::FileStamp::Status;
    const platform::FileStamp stamp = platform::stampOf(path);
    DiskState state;
    switch (stamp.status) {
    case Stamp::Regular:
        state.presence = stamp.size <= kNoteMaxBytes ? Presence::Present : Presence::Unreadable;
        state.size = stamp.size;
        state.modified = stamp.modified;
        break;
    case Stamp::Missing:
        state.presence = Presence::Missing;
        break;
    default:
        state.presence = Presence::Unreadable;
        break;
    }
    return state;
}

DiskState DiskState::written(std::u16string_view path, std::string_view bytes) {
    DiskState state;
    state.presence = Presence::Present;
    state.size = bytes.size();
    state.modified = platform::stampOf(path).modified;
    state.hash = contentHash(bytes);
    return state;
}

bool DiskState::sameContent(const DiskState& other) const {
    if (presence != other.presence)
        return false;
    return !present() || (size == other.size && hash == other.hash);
}

bool DiskState::sameStamp(const DiskState& other) const {
    return present() && other.present() && size == other.size && modified == other.modified;
}
