/*
 * Asks for a target file, parses the editor's text into a document of its own and hands that to
 * NotePdf. Cancelling the dialog ends the run before anything is parsed or written, and a failed
 * write ends in an error box carrying the result's own description.
 */
#include "editor/PdfExport.h"

#include "platform/AtomicFile.h"
#include "platform/MessageBox.h"
#include "platform/QtText.h"
#include "platform/Screen.h"
#include "platform/Text.h"
#include "platform/UserFolders.h"
#include "resources/Captions.h"
#include "store/DocNode.h"
#include "store/DocTree.h"
#include "viewer/LinkScope.h"
#include "viewer/NotePdf.h"
#include "viewer/WikiDoc.h"
#include "viewer/WikiParser.h"

#include <QCoreApplication>
#include <QFileDialog>

#include <filesystem>

namespace {

constexpr std::u16string_view kNoteExtensions[] = {u".txt", u".qv"};

// The documents folder when there is one, else the home folder.
QString startFolder() {
    // With an error code passed in, a folder that is missing or cannot be examined counts as no
    // folder instead of throwing.
    std::error_code ignored;
    std::filesystem::path folder = platform::documentsFolder();
    if (!std::filesystem::is_directory(folder, ignored))
        folder = platform::homeFolder();
    return QString::fromStdString(folder.string());
}

} // namespace

PdfExport::PdfExport(QWidget& modeWindow, const Config& settings, const FontSet& fonts,
                     DocTree& tree)
    : modeWindow_(modeWindow), settings_(settings), fonts_(fonts), tree_(tree) {}

std::u16string PdfExport::defaultFileName(std::u16string_view noteName) {
    if (noteName.empty())
        return u"note.pdf";
    for (std::u16string_view extension : kNoteExtensions) {
        // The name must be longer than the extension, so a note called just ".txt" becomes
        // ".txt.pdf" and not ".pdf". The comparison is case-sensitive.
        if (noteName.size() > extension.size() && noteName.ends_with(extension)) {
            noteName.remove_suffix(extension.size());
            // One extension at most is removed: "a.qv.txt" gives "a.qv.pdf", where going on with
            // the loop would give "a.pdf".
            break;
        }
    }
    return std::u16string(noteName) + u".pdf";
}

void PdfExport::run(std::u16string_view text, std::u16string_view notePath) {
    // A copy: while the dialog waits, the tree may be read again and the node's name move.
    const DocNode* note = tree_.selected;
    const std::u16string name = note ? std::u16string(note->name()) : std::u16string();
    QFileDialog dialog(modeWindow_.window(),
                       QCoreApplication::translate("PdfExport", "Export as PDF"), startFolder(),
                       QCoreApplication::translate("PdfExport", "PDF files (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Added by the dialog when the user types a name without an extension.
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(platform::toQString(defaultFileName(name)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const std::u16string file = platform::toU16String(dialog.selectedFiles().first());

    // Its own document: the viewer's stays as it is.
    const std::u16string copy(text);
    WikiDoc doc;
    // The root and the selected node are asked for again here, after the dialog, since the note
    // pointer taken before it may no longer be good. The text copy is declared before doc and so
    // outlives it.
    parseDocument(doc, copy, fonts_, LinkScope{tree_.root(), tree_.selected, notePath});
    platform::FileWriteResult written = NotePdf(settings_, fonts_, platform::logicalDpiY())
                                            .write(file, doc, platform::toQString(name));
    if (!written.ok())
        platform::messageBox(
            &modeWindow_,
            platform::translated(QV_TRANSLATE_NOOP("PdfExport", "The PDF file was not written: %1"),
                                 {written.describe()}),
            res::kCaptionError, platform::MB_OK | platform::MB_ICONERROR);
}
