#pragma once

#include <cstdint>
#include <string_view>

namespace platform {
struct FileContents;
}

// What a note's file was when it was read, written or looked at: there or not, its size, its
// modification time and a hash of its bytes. Two states of one file tell whether another
// program changed it in between: the bytes decide, so a file touched or saved again with the
// same text is unchanged (overwriting it would lose nothing), while a change that kept the size
// and the time (a coarse clock) still counts.
struct DiskState {
    enum class Presence : uint8_t {
        Missing,    // no file there (nor the folder above it)
        Present,    // a note file that could be read whole
        Unreadable, // something there that cannot be read as a note: too large, a folder, a
                    // special file, no permission
    };

    Presence presence = Presence::Missing;
    uint64_t size = 0;
    int64_t modified = 0; // ns since the epoch
    uint64_t hash = 0;    // of the bytes, when read; 0 from a look

    // The file as a read gave it (NoteBytes::disk() for a note read).
    static DiskState of(const platform::FileContents& file);
    // The file now from its size and time alone, without reading it.
    static DiskState look(std::u16string_view path);
    // The file just written with these bytes.
    static DiskState written(std::u16string_view path, std::string_view bytes);

    bool present() const { return presence == Presence::Present; }
    // The same bytes, or nothing there both times (two unreadable states count as the same).
    bool sameContent(const DiskState& other) const;
    // Present both times with the same size and time: taken to hold the same bytes. A look
    // that finds this needs no read.
    bool sameStamp(const DiskState& other) const;
};

// A 64-bit hash of bytes (FNV-1a's steps, a word at a time), for telling two versions of a file
// apart.
uint64_t contentHash(std::string_view bytes);
