#pragma once

#include <QDialog>

class QButtonGroup;
class QPushButton;
class QRadioButton;

namespace yandrel {
class SettingDialog;
}

namespace yandrel::qt {

// frmSetting, the choice of login server: two options in the frame "登录服务器", save and close.
// Opening shows the selected server (or tells the agent the data could not be read); saving
// switches at once and the window stays open.
class FrmSetting final : public QDialog {
    Q_OBJECT
public:
    FrmSetting(SettingDialog& behaviour, QWidget* parent = nullptr);

    QRadioButton* option(int index) const { return optLoginServer_[index]; }
    QPushButton* saveButton() const { return cmdSaveSetting_; }
    QPushButton* closeButton() const { return cmdclose_; }

    void reject() override;

private:
    SettingDialog& behaviour_;
    QRadioButton* optLoginServer_[2] = {};
    QButtonGroup* group_ = nullptr;
    QPushButton* cmdSaveSetting_ = nullptr;
    QPushButton* cmdclose_ = nullptr;
};

} // namespace yandrel::qt
