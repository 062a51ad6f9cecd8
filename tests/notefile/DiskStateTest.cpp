#include "notefile/DiskState.h"

#include "notefile/NoteFile.h"
#include "notefile/NoteLimits.h"
#include "notefile/NoteSlot.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;
using Presence = DiskState::Presence;

std::u16string u16(const fs::path& path) {
    return path.u16string();
}

// A note's file changed in one way, and what the two states of it say afterwards.
struct Change {
    const char* name;
    std::function<void(TempDir& dir, const fs::path& note)> change;
    Presence after;
    bool sameContent;
    bool sameStamp; // a look after the change against the read before it
};

TEST(DiskStateTest, TellsWhatAnotherProgramChanged) {
    const Change changes[] = {
        {"nothing", [](TempDir&, const fs::path&) {}, Presence::Present, true, true},
        {"touched: another time, the same bytes",
         [](TempDir&, const fs::path& note) {
             fs::last_write_time(note, fs::last_write_time(note) + std::chrono::seconds(5));
         },
         Presence::Present, true, false},
        {"rewritten, same size, same time (a coarse clock)",
         [](TempDir& dir, const fs::path& note) {
             auto time = fs::last_write_time(note);
             dir.write("f/note.txt", "= Dax =\n");
             fs::last_write_time(note, time);
         },
         Presence::Present, false, true},
        {"grown", [](TempDir& dir, const fs::path&) { dir.write("f/note.txt", "= Day =\nmore\n"); },
         Presence::Present, false, false},
        {"deleted", [](TempDir&, const fs::path& note) { fs::remove(note); }, Presence::Missing,
         false, false},
        {"its folder deleted", [](TempDir& dir, const fs::path&) { fs::remove_all(dir / "f"); },
         Presence::Missing, false, false},
        {"replaced by a folder",
         [](TempDir& dir, const fs::path& note) {
             fs::remove(note);
             dir.mkdir("f/note.txt");
         },
         Presence::Unreadable, false, false},
        {"grown past a note's size",
         [](TempDir& dir, const fs::path&) {
             dir.write("f/note.txt", std::string(kNoteMaxBytes + 1, 'x'));
         },
         Presence::Unreadable, false, false},
    };
    for (const Change& c : changes) {
        TempDir dir;
        dir.write("f/note.txt", "= Day =\n");
        const fs::path note = dir / "f/note.txt";
        const DiskState before = DiskState::read(u16(note));
        ASSERT_EQ(before.presence, Presence::Present) << c.name;
        c.change(dir, dir / "f/note.txt");
        const DiskState now = DiskState::read(u16(note));
        EXPECT_EQ(now.presence, c.after) << c.name;
        EXPECT_EQ(before.sameContent(now), c.sameContent) << c.name;
        EXPECT_EQ(before.sameStamp(DiskState::look(u16(note))), c.sameStamp) << c.name;
    }
}

// The state a read or a save hands back is the file as it was read or written.
TEST(DiskStateTest, ReadingAndSavingTellTheStateTheyLeft) {
    TempDir dir;
    dir.write("note.txt", "one\n");
    const std::u16string path = u16(dir / "note.txt");
    NoteSlot slot;
    DiskState read;
    ASSERT_EQ(readNote(path, slot, u"", 0, &read), NOTE_OK);
    EXPECT_TRUE(read.sameContent(DiskState::read(path)));
    EXPECT_TRUE(read.sameStamp(DiskState::look(path)));

    for (std::u16string_view password : {u"", u"secret"}) {
        DiskState written;
        ASSERT_EQ(writeNote(path, u"two\r\n", password, NoteFormat::Seed, nullptr, &written),
                  NOTE_OK);
        EXPECT_FALSE(written.sameContent(read));
        EXPECT_TRUE(written.sameContent(DiskState::read(path)));
        EXPECT_TRUE(written.sameStamp(DiskState::look(path)));
        read = written;
    }

    DiskState missing;
    EXPECT_EQ(readNote(u16(dir / "gone.txt"), slot, u"", 0, &missing), NOTE_UNREADABLE);
    EXPECT_EQ(missing.presence, Presence::Missing);
}

} // namespace
