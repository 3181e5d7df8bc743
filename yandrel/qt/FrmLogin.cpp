/*
 * A fixed-size login dialog whose controls are placed from design positions in twips, with all
 * decisions left to AccountDialog. load() fills both boxes at construction, OK passes both texts
 * to ok(), and Cancel, Esc and the close box call cancel(). An event filter selects a box's whole
 * text when it gains focus. Showing the dialog centres it on the primary screen and focuses the
 * user name box, and so does each later activation.
 */
#include "qt/FrmLogin.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "qt/ScreenTwips.h"
#include "session/AccountDialog.h"

namespace yandrel::qt {

namespace {

// Design-time places, in twips: x, y, width, height.
struct Place {
    int x, y, w, h;
};
constexpr Place kClient{0, 0, 3750, 1545};
constexpr Place kUserLabel{105, 150, 1080, 270};
constexpr Place kUserBox{1290, 135, 2325, 345};
constexpr Place kPasswordLabel{105, 540, 1080, 270};
constexpr Place kPasswordBox{1290, 525, 2325, 345};
constexpr Place kOk{495, 1020, 1140, 390};
constexpr Place kCancel{2100, 1020, 1140, 390};

void place(QWidget* w, const Twips& t, const Place& p)
{
    w->setGeometry(t.toPixelsX(p.x), t.toPixelsY(p.y), t.toPixelsX(p.w), t.toPixelsY(p.h));
}

} // namespace

FrmLogin::FrmLogin(AccountDialog& behaviour, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      behaviour_(behaviour), twips_(screenTwips())
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QString::fromUtf8(AccountDialog::kCaption));
    // Fixed to the design client size, so the dialog cannot be resized.
    setFixedSize(twips_.toPixelsX(kClient.w), twips_.toPixelsY(kClient.h));

    txtUserName_ = new QLineEdit(this);
    txtUserName_->setObjectName(QStringLiteral("txtUserName"));
    txtPassword_ = new QLineEdit(this);
    txtPassword_->setObjectName(QStringLiteral("txtPassword"));
    txtPassword_->setEchoMode(QLineEdit::Password);
    txtPassword_->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // '*'
    // With input methods off, only direct key input reaches the password box.
    txtPassword_->setAttribute(Qt::WA_InputMethodEnabled, false);

    lblUserName_ = new QLabel(QString::fromUtf8(AccountDialog::kUserLabel), this);
    lblUserName_->setObjectName(QStringLiteral("lblLabels0"));
    lblUserName_->setBuddy(txtUserName_);
    lblPassword_ = new QLabel(QString::fromUtf8(AccountDialog::kPasswordLabel), this);
    lblPassword_->setObjectName(QStringLiteral("lblLabels1"));
    lblPassword_->setBuddy(txtPassword_);

    cmdOK_ = new QPushButton(QString::fromUtf8(AccountDialog::kOkCaption), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    // OK is the default button, so Enter clicks it from either box. Cancel is not autoDefault, so
    // having the focus does not make it take Enter.
    cmdOK_->setDefault(true);
    cmdCancel_ = new QPushButton(QString::fromUtf8(AccountDialog::kCancelCaption), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel_->setAutoDefault(false);

    place(lblUserName_, twips_, kUserLabel);
    place(txtUserName_, twips_, kUserBox);
    place(lblPassword_, twips_, kPasswordLabel);
    place(txtPassword_, twips_, kPasswordBox);
    place(cmdOK_, twips_, kOk);
    place(cmdCancel_, twips_, kCancel);
    setTabOrder(txtUserName_, txtPassword_);
    setTabOrder(txtPassword_, cmdOK_);
    setTabOrder(cmdOK_, cmdCancel_);
    // Both boxes are filtered so eventFilter() sees their FocusIn events.
    for (QLineEdit* box : {txtUserName_, txtPassword_})
        box->installEventFilter(this);

    connect(cmdOK_, &QPushButton::clicked, this,
            [this] { behaviour_.ok(txtUserName_->text().toStdString(), txtPassword_->text().toStdString()); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { behaviour_.cancel(); });

    const AccountDialog::Boxes boxes = behaviour_.load();
    txtUserName_->setText(QString::fromStdString(boxes.userName));
    txtPassword_->setText(QString::fromStdString(boxes.password));
}

// QDialog::reject runs only if the dialog is still visible after cancel().
void FrmLogin::reject()
{
    // Esc and the close box are the Cancel button.
    behaviour_.cancel();
    if (isVisible())
        QDialog::reject();
}

// The text is selected at once and again on the next event loop turn, because a mouse click that
// gave the focus places the caret afterwards and clears the selection. The repeat is skipped if
// the box has lost the focus by then.
bool FrmLogin::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            // After the click that gave the focus has placed the caret.
            box->selectAll();
            QTimer::singleShot(0, box, [box] {
                if (box->hasFocus())
                    box->selectAll();
            });
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmLogin::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // With no primary screen, the dialog keeps its position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    txtUserName_->setFocus(Qt::ActiveWindowFocusReason);
}

void FrmLogin::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Each time the dialog is brought up (the menu on an open dialog activates it again), the
    // user name box has the focus.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        txtUserName_->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace yandrel::qt
