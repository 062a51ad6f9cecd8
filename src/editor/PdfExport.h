#pragma once

#include <string>
#include <string_view>

class Config;
class DocTree;
class FontSet;
class QWidget;

// "Export as PDF": the text the editor holds, parsed as the viewer parses it, written as a PDF
// file of pages as the viewer draws them (NotePdf). The file is chosen in a file dialog over the
// main window, which starts at the note's name with ".pdf" in place of its extension, in the
// user's documents folder; a file that cannot be written is left as it was, and an error box
// says why.
class PdfExport {
public:
    PdfExport(QWidget& modeWindow, const Config& settings, const FontSet& fonts, DocTree& tree);

    // notePath: the note's file (links are bound from its folder); empty for none.
    void run(std::u16string_view text, std::u16string_view notePath);

    // The name the dialog starts with: «Diary.txt» gives «Diary.pdf», no note «note.pdf».
    static std::u16string defaultFileName(std::u16string_view noteName);

private:
    QWidget& modeWindow_;
    const Config& settings_;
    const FontSet& fonts_;
    DocTree& tree_;
};
