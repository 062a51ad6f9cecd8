/*
 * Lays out a bold title beside an "ok" button in the bar's colours. The button starts hidden, and
 * a click on it goes out as the strip's own command signal, so owners need not connect to the
 * button.
 */
#include "platform/TitleStrip.h"

#include "platform/BarColours.h"
#include "resources/ResourceIds.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace platform {
namespace {

constexpr int kMargin = 4;

} // namespace

TitleStrip::TitleStrip(QWidget* parent)
    : QWidget(parent), title_(new QLabel(this)), done_(new QToolButton(this)) {
    applyBarColours(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    QFont bold = font();
    bold.setBold(true);
    title_->setFont(bold);
    // Keeps a title that contains markup characters from being shown as rich text.
    title_->setTextFormat(Qt::PlainText);
    // The width of the text is ignored, so a long title does not force the window wider.
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    done_->setText(QCoreApplication::translate("TitleStrip", "ok"));
    done_->setAutoRaise(true);
    done_->setFont(bold);
    applyBarButtonColours(done_);
    QSizePolicy keepPlace = done_->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true); // the strip keeps its height without the button
    done_->setSizePolicy(keepPlace);
    done_->hide();
    connect(done_, &QToolButton::clicked, this, [this] { emit command(res::IDOK); });

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(kMargin * 2, kMargin, kMargin, kMargin);
    layout->addWidget(title_, 1);
    layout->addWidget(done_);
}

void TitleStrip::setTitle(const QString& title) {
    title_->setText(title);
}

QString TitleStrip::title() const {
    return title_->text();
}

void TitleStrip::setDoneButtonVisible(bool visible) {
    done_->setVisible(visible);
}

bool TitleStrip::isDoneButtonVisible() const {
    // isVisible() would be false while the strip's window is not yet shown; isHidden() tells only
    // whether the button itself was hidden.
    return !done_->isHidden();
}

} // namespace platform
