#pragma once

#include <QDialog>

#include "windows/AboutBox.h"

class QLabel;

namespace yandrel::qt {

// frmAbout: the program's icon, title and version and the agent's own text, with OK.
class FrmAbout final : public QDialog {
    Q_OBJECT
public:
    FrmAbout(const AboutBox::Labels& labels, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return lblTitle_; }
    QLabel* versionLabel() const { return lblVersion_; }
    QLabel* aboutLabel() const { return lblAbout_; }

private:
    QLabel* lblTitle_ = nullptr;
    QLabel* lblVersion_ = nullptr;
    QLabel* lblAbout_ = nullptr;
};

} // namespace yandrel::qt
