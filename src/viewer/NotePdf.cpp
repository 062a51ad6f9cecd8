/*
 * Turns a parsed note into PDF bytes by laying it out once as a single tall column, then painting
 * that column in successive bands, one to a page. The whole PDF is built in memory before the
 * target path is touched.
 */
#include "viewer/NotePdf.h"

#include "platform/AtomicFile.h"
#include "viewer/PageBreaks.h"
#include "viewer/QtTextMeasure.h"
#include "viewer/StyleFonts.h"
#include "viewer/ViewPass.h"
#include "viewer/WikiDoc.h"
#include "viewer/WikiPainter.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <vector>

NotePdf::NotePdf(const Config& settings, const FontSet& fonts, int dpi)
    : settings_(settings), fonts_(fonts), dpi_(dpi) {}

QByteArray NotePdf::render(WikiDoc& doc, const QString& title) const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(dpi_);
    // The width read below is in dots at the resolution set above: at 96 dpi, 210 mm less two 15
    // mm margins gives about 680.
    writer.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
        QPageLayout::Millimeter));
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Quorvane"));
    QPainter painter(&writer);
    const int width = writer.width();
    const int height = writer.height();
    const StyleFonts fonts(fonts_);
    const QtTextMeasure measure(fonts);
    const WikiPainter wikiPainter(settings_, fonts, measure, dpi_);
    // Must come before pageTops, which reads the positions this leaves in doc.
    const int bottom = wikiPainter.layoutDocument(doc, width);
    const std::vector<int> tops = pageTops(doc, height);
    for (size_t page = 0; page < tops.size(); ++page) {
        // The writer already starts on its first page.
        if (page > 0)
            writer.newPage();
        // With tops 0 and 900 and bottom 1500, the bands are 900 and 600 high; an empty note with
        // bottom 0 still gets a band of 1.
        const int end = page + 1 < tops.size() ? tops[page + 1] : std::max(bottom, tops[page]);
        const int band = std::max(end - tops[page], 1);
        painter.save();
        painter.setClipRect(0, 0, width, band);
        // The layout is the one just made; another slot's scroll state is the page's top.
        bool layoutValid = true;
        ScrollState scroll{tops[page], tops[page]};
        wikiPainter.renderSlot(painter, doc, layoutValid, scroll, PassView{width, band, 0, false},
                               width);
        painter.restore();
    }
    // Ending the painter completes the PDF, so bytes is unfinished until then.
    painter.end();
    return bytes;
}

platform::FileWriteResult NotePdf::write(std::u16string_view path, WikiDoc& doc,
                                         const QString& title) const {
    const QByteArray bytes = render(doc, title);
    return platform::writeFileAtomically(path, std::string_view(bytes.constData(), bytes.size()));
}
