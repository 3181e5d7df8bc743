#include "qt/QtMessageBoxes.h"

#include <QInputDialog>
#include <QMessageBox>

#include "qt/NavigationGuard.h"

namespace yandrel::qt {

namespace {

QMessageBox::Icon toQt(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QtMessageBoxes::QtMessageBoxes(QWidget* parent, const NavigationGuard& guard, QString defaultTitle)
    : parent_(parent), guard_(guard), defaultTitle_(std::move(defaultTitle))
{
}

void QtMessageBoxes::show(const std::string& text, const std::string& title, MessageIcon icon)
{
    auto* box = new QMessageBox(toQt(icon), title.empty() ? defaultTitle_ : QString::fromStdString(title),
                                QString::fromStdString(text), QMessageBox::Ok, parent_);
    box->setObjectName(QStringLiteral("messageBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    if (guard_.inside()) {
        box->open();
        return;
    }
    box->exec();
}

bool QtMessageBoxes::confirm(const std::string& text)
{
    QMessageBox box(QMessageBox::Question, defaultTitle_, QString::fromStdString(text),
                    QMessageBox::Ok | QMessageBox::Cancel, parent_);
    box.setObjectName(QStringLiteral("messageBox"));
    return box.exec() == QMessageBox::Ok;
}

std::optional<std::string> QtMessageBoxes::prompt(const std::string& text, const std::string& value)
{
    bool ok = false;
    const QString typed = QInputDialog::getText(parent_, defaultTitle_, QString::fromStdString(text),
                                                QLineEdit::Normal, QString::fromStdString(value), &ok);
    if (!ok)
        return std::nullopt;
    return typed.toStdString();
}

} // namespace yandrel::qt
