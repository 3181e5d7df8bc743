/*
 * A dialog offering the login server as two radio options in a group box, laid out by box layouts,
 * with Save and Close buttons. SettingDialog holds the behaviour. open() gives the index to check
 * at construction. Save passes save() the lowest checked index, or nothing when neither option is
 * checked. Close, Esc and the close box call close().
 */
#include "qt/FrmSetting.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <optional>

#include "windows/SettingDialog.h"

namespace yandrel::qt {

FrmSetting::FrmSetting(SettingDialog& behaviour, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      behaviour_(behaviour)
{
    setObjectName(QStringLiteral("frmSetting"));
    setWindowTitle(QString::fromUtf8(SettingDialog::kCaption));

    auto* frame = new QGroupBox(QString::fromUtf8(SettingDialog::kFrameCaption), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* options = new QVBoxLayout(frame);
    // The group keeps the two options exclusive; each option's id is its array index.
    group_ = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        optLoginServer_[i] = new QRadioButton(QString::fromUtf8(SettingDialog::kOptionCaptions[i]), frame);
        optLoginServer_[i]->setObjectName(QStringLiteral("optLoginServer%1").arg(i));
        group_->addButton(optLoginServer_[i], i);
        options->addWidget(optLoginServer_[i]);
    }

    cmdSaveSetting_ = new QPushButton(QString::fromUtf8(SettingDialog::kSaveCaption), this);
    cmdSaveSetting_->setObjectName(QStringLiteral("cmdSaveSetting"));
    cmdclose_ = new QPushButton(QString::fromUtf8(SettingDialog::kCloseCaption), this);
    cmdclose_->setObjectName(QStringLiteral("cmdclose"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSaveSetting_);
    buttons->addWidget(cmdclose_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    connect(cmdSaveSetting_, &QPushButton::clicked, this, [this] {
        // The first option set, from the lowest index; none when neither is.
        std::optional<int> chosen;
        for (int i = 0; i < 2 && !chosen; ++i)
            if (optLoginServer_[i]->isChecked())
                chosen = i;
        behaviour_.save(chosen);
    });
    connect(cmdclose_, &QPushButton::clicked, this, [this] { behaviour_.close(); });

    // An empty result leaves both options unchecked. Otherwise the value is used as an index into
    // the two-option array.
    if (const std::optional<int> selected = behaviour_.open())
        optLoginServer_[*selected]->setChecked(true);
}

// QDialog::reject runs only if the dialog is still visible after close().
void FrmSetting::reject()
{
    behaviour_.close();
    if (isVisible())
        QDialog::reject();
}

} // namespace yandrel::qt
