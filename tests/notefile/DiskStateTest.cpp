/*
 * Changes a note's file on disk and compares the DiskState from before with the one after, by
 * presence, by content and by stamp. The first test reads the file, applies one change from a
 * table, then reads it again and also takes a look by path alone, which is enough for the stamp
 * but not used for the content. The second test holds the state handed back by a read or a save
 * against a fresh read and a fresh look, so a caller can keep that state and later tell whether
 * the file has moved on.
 */
#include "notefile/DiskState.h"

#include "notefile/NoteBytes.h"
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
    // Gets the whole folder as well as the note's path, since some changes rewrite the file by its
    // relative name or remove the folder around it.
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
             // The new time is counted from the file's own time and not from the clock, so it
             // differs from the old one however fast the test runs.
             fs::last_write_time(note, fs::last_write_time(note) + std::chrono::seconds(5));
         },
         Presence::Present, true, false},
        {"rewritten, same size, same time (a coarse clock)",
         [](TempDir& dir, const fs::path& note) {
             // The time is taken before the write, which would set a new one, and put back after
             // it. The new text has 8 bytes like the old, so only the bytes themselves can tell
             // the two apart.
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
             // The file has to go first, as a folder cannot be made where a file of that name
             // stands.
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
        // A new folder for each case, because some changes leave neither the note nor its folder
        // behind.
        TempDir dir;
        dir.write("f/note.txt", "= Day =\n");
        const fs::path note = dir / "f/note.txt";
        const DiskState before = NoteBytes::read(u16(note)).disk();
        ASSERT_EQ(before.presence, Presence::Present) << c.name;
        c.change(dir, dir / "f/note.txt");
        const DiskState now = NoteBytes::read(u16(note)).disk();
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
    const NoteBytes note = NoteBytes::read(path);
    ASSERT_EQ(readNote(note, slot, u"", 0), NOTE_OK);
    DiskState read = note.disk();
    EXPECT_TRUE(read.sameContent(NoteBytes::read(path).disk()));
    EXPECT_TRUE(read.sameStamp(DiskState::look(path)));

    // The empty password saves plain text, "two\n" with 4 bytes like the "one\n" before it, so the
    // content must differ although the size does not. The other saves an encrypted note of 5 + 16
    // + 16 = 37 bytes.
    for (std::u16string_view password : {u"", u"secret"}) {
        DiskState written;
        ASSERT_EQ(writeNote(path, u"two\r\n", password, NoteFormat::Seed, nullptr, &written),
                  NOTE_OK);
        EXPECT_FALSE(written.sameContent(read));
        EXPECT_TRUE(written.sameContent(NoteBytes::read(path).disk()));
        EXPECT_TRUE(written.sameStamp(DiskState::look(path)));
        // The next save is compared with this one, not with the first read.
        read = written;
    }

    // Reading a missing file still gives a NoteBytes. Its state says Missing, which the code
    // NOTE_UNREADABLE alone does not tell.
    const NoteBytes missing = NoteBytes::read(u16(dir / "gone.txt"));
    EXPECT_EQ(readNote(missing, slot, u"", 0), NOTE_UNREADABLE);
    EXPECT_EQ(missing.disk().presence, Presence::Missing);
}

} // namespace
