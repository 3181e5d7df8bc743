#pragma once

#include <QDialog>

#include "qt/Twips.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace yandrel {
class AccountDialog;
}

namespace yandrel::qt {

// frmLogin, the account dialog: the stored user name and password, OK (Enter) makes them the
// current account and stores them, Cancel (Esc) closes. Fixed size, centred on the screen;
// each box selects its whole text when it receives the focus so typing replaces it.
class FrmLogin final : public QDialog {
    Q_OBJECT
public:
    FrmLogin(AccountDialog& behaviour, QWidget* parent = nullptr);

    QLineEdit* userName() const { return txtUserName_; }
    QLineEdit* password() const { return txtPassword_; }
    QPushButton* okButton() const { return cmdOK_; }
    QPushButton* cancelButton() const { return cmdCancel_; }

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    AccountDialog& behaviour_;
    Twips twips_;
    QLabel* lblUserName_ = nullptr;
    QLabel* lblPassword_ = nullptr;
    QLineEdit* txtUserName_ = nullptr;
    QLineEdit* txtPassword_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};

} // namespace yandrel::qt
