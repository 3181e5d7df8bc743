/*
 * Shows HelpWindow's help lines in one read-only, unwrapped, fixed-width text box placed at the
 * window's origin. HelpWindow gives the opening size and, on each resize, the box size for the
 * window's outer size in twips.
 */
#include "qt/FrmHelp.h"

#include <QFontDatabase>
#include <QPlainTextEdit>

#include "qt/ScreenTwips.h"
#include "windows/HelpWindow.h"

namespace yandrel::qt {

FrmHelp::FrmHelp(QWidget* parent) : QWidget(parent, Qt::Window), twips_(screenTwips())
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QString::fromUtf8(HelpWindow::kCaption));
    Text1_ = new QPlainTextEdit(this);
    Text1_->setObjectName(QStringLiteral("Text1"));
    Text1_->setReadOnly(true);
    Text1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The month table and the airline list are aligned with blanks.
    Text1_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QStringList lines;
    for (const std::string& line : HelpWindow::lines())
        lines << QString::fromStdString(line);
    Text1_->setPlainText(lines.join(QLatin1Char('\n')));
    Text1_->move(0, 0);
    // The opening size, converted from twips.
    resize(twips_.toPixelsX(HelpWindow::kOpenWidthTwips), twips_.toPixelsY(HelpWindow::kOpenHeightTwips));
}

// Width and height are applied separately, so a window too narrow for a valid width still has its
// height updated, and the other way round.
void FrmHelp::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QSize outer = frameGeometry().size();
    const HelpWindow::Size size =
        HelpWindow::textBoxSize(twips_.fromPixelsX(outer.width()), twips_.fromPixelsY(outer.height()));
    // The box refuses a negative size and keeps the one it has.
    if (size.width >= 0)
        Text1_->resize(twips_.toPixelsX(size.width), Text1_->height());
    if (size.height >= 0)
        Text1_->resize(Text1_->width(), twips_.toPixelsY(size.height));
}

} // namespace yandrel::qt
