/*
 * Builds a DiskState from a read, a look or a write, and compares two of them. A read or a write
 * hashes the bytes, while a look takes only the file's stamp and leaves the hash 0. A look
 * therefore suits sameStamp, and sameContent needs hashed states on both sides when both files are
 * present.
 */
#include "notefile/DiskState.h"

#include "notefile/NoteLimits.h"
#include "platform/FileRead.h"

#include <cerrno>
#include <cstring>

namespace {

using Status = platform::FileContents::Status;

constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr uint64_t kFnvPrime = 0x100000001b3ull;

bool isMissing(int error) {
    // ENOTDIR means that a parent in the path is not a folder, so no file can be there either.
    return error == ENOENT || error == ENOTDIR;
}

} // namespace

// Eight bytes a step: each step is one-to-one in the bytes it takes, so two versions that differ
// in one place always hash apart.
uint64_t contentHash(std::string_view bytes) {
    // The length goes into the seed; empty input hashes to kFnvOffset itself.
    uint64_t hash = kFnvOffset ^ bytes.size();
    size_t at = 0;
    for (; at + sizeof(uint64_t) <= bytes.size(); at += sizeof(uint64_t)) {
        uint64_t word = 0;
        std::memcpy(&word, bytes.data() + at, sizeof word);
        hash = (hash ^ word) * kFnvPrime;
    }
    // The tail goes byte by byte: 19 bytes take two words, then three single steps.
    for (; at < bytes.size(); ++at)
        hash = (hash ^ static_cast<unsigned char>(bytes[at])) * kFnvPrime;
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
        // An oversized file counts as Unreadable, as it does in of(), so both agree on its
        // presence.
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
    // The time comes from the file as it is now, so the write must be finished before this call.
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
