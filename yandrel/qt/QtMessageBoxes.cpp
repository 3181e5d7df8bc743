/*
 * Shows the program's message boxes on Qt dialogs. show() opens a window-modal box and returns at
 * once, running its follow-up when the box finishes. confirm() and prompt() instead wait for the
 * answer in the dialog's own loop. A box that names no title takes the default caption given at
 * construction.
 */
#include "qt/QtMessageBoxes.h"

#include <QInputDialog>
#include <QMessageBox>

namespace yandrel::qt {

namespace {

// MessageIcon::None, and any value not listed, falls through to NoIcon.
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

QtMessageBoxes::QtMessageBoxes(QWidget* parent, QString defaultTitle)
    : parent_(parent), defaultTitle_(std::move(defaultTitle))
{
}

void QtMessageBoxes::show(const std::string& text, const std::string& title, MessageIcon icon,
                          std::function<void()> afterClose)
{
    // The box lives on the heap because show() returns before it is closed; WA_DeleteOnClose frees
    // it once it closes.
    auto* box = new QMessageBox(toQt(icon), title.empty() ? defaultTitle_ : QString::fromStdString(title),
                                QString::fromStdString(text), QMessageBox::Ok, parent_);
    box->setObjectName(QStringLiteral("messageBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    if (afterClose) {
        // The follow-up runs on finished, whatever button or key closed the box; an exception
        // derived from std::exception is swallowed here.
        QObject::connect(box, &QDialog::finished, box, [afterClose = std::move(afterClose)](int) {
            try {
                afterClose();
            } catch (const std::exception&) {
                // The follow-up's steps catch their own failures; nothing unwinds into Qt.
            }
        });
    }
    box->open();
}

bool QtMessageBoxes::confirm(const std::string& text)
{
    QMessageBox box(QMessageBox::Question, defaultTitle_, QString::fromStdString(text),
                    QMessageBox::Ok | QMessageBox::Cancel, parent_);
    box.setObjectName(QStringLiteral("messageBox"));
    // Only OK gives true; any other way of closing the box gives false.
    return box.exec() == QMessageBox::Ok;
}

std::optional<std::string> QtMessageBoxes::prompt(const std::string& text, const std::string& value)
{
    bool ok = false;
    const QString typed = QInputDialog::getText(parent_, defaultTitle_, QString::fromStdString(text), QLineEdit::Normal,
                                                QString::fromStdString(value), &ok);
    // A cancelled dialog gives nullopt, so a caller can tell it from an empty answer that was
    // accepted.
    if (!ok)
        return std::nullopt;
    return typed.toStdString();
}

} // namespace yandrel::qt
