/*
 * Builds the about dialog from the labels it is given. The icon sits at the left, spanning the
 * title, version and about rows, with OK below them at the right, and the three labels are kept
 * for callers to read.
 */
#include "qt/FrmAbout.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace yandrel::qt {

// With the customised hint, the title bar carries only the title and the close button.
FrmAbout::FrmAbout(const AboutBox::Labels& labels, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QString::fromStdString(labels.caption));

    auto* picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    // Without an application icon, the style's standard computer icon is used, so the picture box
    // is never empty.
    const QIcon icon = QApplication::windowIcon().isNull() ? style()->standardIcon(QStyle::SP_ComputerIcon)
                                                           : QApplication::windowIcon();
    picIcon->setPixmap(icon.pixmap(48, 48));
    lblTitle_ = new QLabel(QString::fromStdString(labels.title), this);
    lblTitle_->setObjectName(QStringLiteral("lblTitle"));
    QFont big = lblTitle_->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    lblTitle_->setFont(big);
    lblVersion_ = new QLabel(QString::fromStdString(labels.version), this);
    lblVersion_->setObjectName(QStringLiteral("lblVersion"));
    lblAbout_ = new QLabel(QString::fromStdString(labels.about), this);
    lblAbout_->setObjectName(QStringLiteral("lblAbout"));
    // Plain text, so any markup in the agent's text is shown as written, and it wraps within the
    // dialog's width.
    lblAbout_->setTextFormat(Qt::PlainText);
    lblAbout_->setWordWrap(true);
    auto* cmdOK = new QPushButton(QString::fromUtf8(AboutBox::kOkCaption), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::close);

    auto* grid = new QGridLayout(this);
    grid->addWidget(picIcon, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(lblTitle_, 0, 1);
    grid->addWidget(lblVersion_, 1, 1);
    grid->addWidget(lblAbout_, 2, 1);
    grid->addWidget(cmdOK, 3, 1, Qt::AlignRight);
    // Only the text column takes extra width, so the icon column stays at the picture's size.
    grid->setColumnStretch(1, 1);
    setMinimumWidth(360);
}

} // namespace yandrel::qt
