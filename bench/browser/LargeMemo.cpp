/*
 * Writes the notes folder by folder, then stores settings that point at them. One running number
 * passes through the whole tree, so the text function is called once per note, with 0 to kNotes -
 * 1 in ascending order.
 */
#include "LargeMemo.h"

#include "platform/Registry.h"
#include "platform/Text.h"
#include "settings/Config.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void write(const fs::path& file, const std::string& bytes) {
    int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    // A write may take fewer bytes than asked, so each turn goes on from where the last one
    // stopped. An empty text skips the loop and leaves the file empty.
    for (size_t done = 0; done < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            break;
        done += size_t(n);
    }
    close(fd);
}

// Settings that name the memo folder, stored where the program reads them.
void storeSettings(const fs::path& configFolder, const fs::path& memo) {
    platform::Registry registry(configFolder, platform::Registry::Root::CurrentUser,
                                Config::kKeyPath);
    Config config(&registry);
    config.load();
    config.DefaultDir = platform::fromUtf8(memo.string());
    config.save();
}

} // namespace

// The notes are numbered as the search walks them: an outer folder's inner folders first, then
// its own note.
LargeMemo::LargeMemo(const std::function<std::string(int note)>& text) {
    char name[64];
    int number = 0;
    for (int top = 0; top < kTopFolders; ++top) {
        std::snprintf(name, sizeof name, "Project %02d", top);
        fs::path outer = memo() / name;
        fs::create_directories(outer);
        for (int inner = 0; inner < kInnerFolders; ++inner) {
            std::snprintf(name, sizeof name, "Topic %02d", inner);
            fs::path folder = outer / name;
            fs::create_directory(folder);
            for (int note = 0; note < kNotesPerInnerFolder; ++note) {
                std::snprintf(name, sizeof name, "Meeting note %04d.txt", note);
                write(folder / name, text(number++));
            }
        }
        // Numbered after the 49 * 51 = 2,499 notes of its inner folders: the first outer folder's
        // own note is number 2,499, and the next outer folder starts at 2,500.
        write(outer / "Overview.txt", text(number++));
    }
    storeSettings(config(), memo());
}
