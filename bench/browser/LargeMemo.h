#pragma once

#include "TempDir.h"

#include <filesystem>
#include <functional>
#include <string>

// A memo folder of 100,000 notes in 2,000 folders, with settings that name it, made in a
// temporary folder and removed with it: 40 folders of 49 folders each, 51 notes in each inner
// folder and one more in each outer folder. Each note holds the text given for its number
// (counted in walk order); an empty text leaves the note an empty file.
class LargeMemo {
public:
    static constexpr int kTopFolders = 40;
    static constexpr int kInnerFolders = 49;
    static constexpr int kNotesPerInnerFolder = 51;
    static constexpr int kNotes = kTopFolders * (kInnerFolders * kNotesPerInnerFolder + 1);

    explicit LargeMemo(const std::function<std::string(int note)>& text);

    std::filesystem::path memo() const { return dir_ / "memo"; }
    std::filesystem::path config() const { return dir_ / "config"; }

private:
    TempDir dir_;
};
