#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

namespace yandrel::testing {

// Closes the message boxes that come up while it lives, keeping their texts and the texts of
// their buttons. A page's alert runs an event loop of its own inside whatever waits for the
// page, so the boxes are watched by a timer.
class MessageBoxCloser {
public:
    QStringList texts;
    QStringList buttons;

    MessageBoxCloser()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    texts << box->text();
                    for (QAbstractButton* button : box->buttons())
                        buttons << button->text();
                    box->accept();
                }
        });
        timer_.start(100);
    }

private:
    QTimer timer_;
};

} // namespace yandrel::testing
