// Export as PDF in the whole program: the file dialog's start, and the file it writes.
#include "ModalAnswer.h"
#include "ProgramSetup.h"
#include "ShellOutput.h"

#include "editor/PdfExport.h"
#include "platform/UserFolders.h"
#include "resources/ResourceIds.h"

#include <QFileDialog>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

// A final .txt or .qv is replaced by .pdf, while another ending is kept with .pdf added after it,
// so notes.md becomes notes.md.pdf. A name that is nothing but ".txt" counts as a name and is
// kept, and an empty one falls back to note.pdf.
TEST(PdfExportTest, TheDialogStartsAtTheNotesNameWithPdf) {
    struct Row {
        std::u16string note, file;
    } rows[] = {
        {u"Diary.txt", u"Diary.pdf"},
        {u"Secret.qv", u"Secret.pdf"},
        {u"notes.md", u"notes.md.pdf"},
        {u".txt", u".txt.pdf"},
        {u"", u"note.pdf"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(PdfExport::defaultFileName(row.note), row.file) << platform::toUtf8(row.note);
}

class PdfExportCommandTest : public testing::Test, public ProgramSetup {
protected:
    // Runs Export as PDF; the file dialog, once up, is seen by `answer`.
    void exportPdf(const std::function<void(QFileDialog&)>& answer) {
        answerModal<QFileDialog>(answer, [this] { window.onCommand(res::EDITOR_FILE_EXPORTPDF); });
    }
};

// The text the editor holds goes out, unsaved edits included, over as many pages as it needs.
TEST_F(PdfExportCommandTest, WritesTheEditorsTextAsPages) {
    std::string note;
    for (int i = 1; i <= 200; ++i)
        note += "* item " + std::to_string(i) + "\n";
    dir.write("memo/Work/list.txt", note);
    start();
    ASSERT_TRUE(open("Work/list.txt", true));
    // The words go in at the caret, at the start of the text, so the first line becomes "unsaved
    // words * item 1" while the file on disk still lacks them.
    type("unsaved words ");
    const fs::path file = dir / "out/list.pdf";
    fs::create_directories(file.parent_path());
    QString startedAt;
    QWidget* owner = nullptr;
    exportPdf([&](QFileDialog& dialog) {
        startedAt = dialog.selectedFiles().value(0);
        owner = dialog.parentWidget();
        // This is the object name Qt gives the name field of its own, non-native file dialog.
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString(file.string()));
        QTest::keyClick(name, Qt::Key_Return);
    });
    // The expected start folder is the documents folder, or the home folder where no such
    // directory exists.
    fs::path documents = platform::documentsFolder();
    if (!fs::is_directory(documents))
        documents = platform::homeFolder();
    EXPECT_EQ(startedAt.toStdString(), (documents / "list.pdf").string());
    EXPECT_EQ(owner, &window);
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(dir.read("out/list.pdf").substr(0, 5), "%PDF-");
    const std::string text = shellOutput("pdftotext '" + file.string() + "' -");
    // The star is expected in the page text, so the export carries the note's markup as typed and
    // not a rendered list.
    EXPECT_NE(text.find("unsaved words * item 1"), std::string::npos) << text.substr(0, 300);
    EXPECT_NE(text.find("item 200"), std::string::npos);
    EXPECT_NE(shellOutput("pdfinfo '" + file.string() + "'").find("list.txt"), std::string::npos)
        << "the note's name is the title";
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(boxText().substr(0, 14), "unsaved words ") << "the editor keeps its text";
}

// While the dialog waits, a refresh may read the tree again and give the names' room back; the
// title is still the name of the note exported. Enough long names that the room is given back.
TEST_F(PdfExportCommandTest, TheTitleHoldsWhateverTheTreeDidWhileTheDialogWaited) {
    for (int i = 0; i < 300; ++i)
        dir.write("memo/Many/" + std::string(100, 'n') + std::to_string(i) + ".txt", "");
    dir.write("memo/a.txt", "alpha");
    start();
    ASSERT_TRUE(open("a.txt"));
    const fs::path file = dir / "a.pdf";
    exportPdf([&](QFileDialog& dialog) {
        for (int round = 0; round < 3; ++round)
            program.browser.onCommand(res::BROWSER_EDIT_REFRESH);
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString(file.string()));
        QTest::keyClick(name, Qt::Key_Return);
    });
    ASSERT_TRUE(fs::exists(file));
    EXPECT_NE(shellOutput("pdfinfo '" + file.string() + "'").find("a.txt"), std::string::npos);
}

TEST_F(PdfExportCommandTest, EscapeInTheDialogWritesNothing) {
    dir.write("memo/a.txt", "alpha");
    start();
    ASSERT_TRUE(open("a.txt"));
    exportPdf([](QFileDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_FALSE(fs::exists(memo / "a.pdf"));
}

} // namespace
