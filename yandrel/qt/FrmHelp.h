#pragma once

#include <QWidget>

#include "qt/Twips.h"

class QPlainTextEdit;

namespace yandrel::qt {

// frmHelp: the command help text in one read-only box that fills the window.
class FrmHelp final : public QWidget {
    Q_OBJECT
public:
    explicit FrmHelp(QWidget* parent = nullptr);

    QPlainTextEdit* text() const { return Text1_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Twips twips_;
    QPlainTextEdit* Text1_ = nullptr;
};

} // namespace yandrel::qt
