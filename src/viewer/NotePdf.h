#pragma once

#include <QByteArray>
#include <QString>

#include <string_view>

namespace platform {
struct FileWriteResult;
}

class Config;
class FontSet;
class WikiDoc;

// A parsed note written as a PDF file as the viewer draws it, with the viewer's fonts, layout
// and painter, laid out across the printable width of A4 pages at the screen's resolution, so
// that the pages look as the viewer would at that width. The note goes page after page, each
// ending above the first line that would not fit on it whole (PageBreaks).
class NotePdf {
public:
    static constexpr double kMarginMillimetres = 15;

    // dpi: the resolution the fonts were built at.
    NotePdf(const Config& settings, const FontSet& fonts, int dpi);

    // The PDF file's bytes, the document laid out anew.
    QByteArray render(WikiDoc& doc, const QString& title) const;
    // Writes them into the file, all or nothing: a file that cannot be written is left as it was.
    platform::FileWriteResult write(std::u16string_view path, WikiDoc& doc,
                                    const QString& title) const;

private:
    const Config& settings_;
    const FontSet& fonts_;
    int dpi_;
};
