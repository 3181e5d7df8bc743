#include "qt/MainFrame.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <algorithm>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "qt/ScreenTwips.h"

namespace yandrel::qt {

namespace {

// Design-time places of the two status labels, in twips; their top follows the window.
constexpr int kLabel1Left = 120;
constexpr int kLabel1Width = 720;
constexpr int kLabel2Left = 840;
constexpr int kLabel2Width = 6000;
constexpr int kLabelHeight = 255;

} // namespace

MainFrame::MainFrame(QWidget* parent) : QMainWindow(parent), twips_(screenTwips())
{
    setObjectName(QStringLiteral("frmMain"));
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    setCentralWidget(client_);
    label1_ = new QLabel(client_);
    label1_->setObjectName(QStringLiteral("Label1"));
    label2_ = new QLabel(client_);
    label2_->setObjectName(QStringLiteral("Label2"));
    placeStatusLabels(0);
}

QMenu* MainFrame::addTopMenu(const QString& name, const QString& caption)
{
    QMenu* menu = menuBar()->addMenu(caption);
    menu->setObjectName(name);
    return menu;
}

QAction* MainFrame::addMenuItem(QMenu* menu, MenuId id, const QString& name, const QString& caption,
                                const QString& shortcut, bool enabled)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    if (!shortcut.isEmpty())
        action->setShortcut(QKeySequence(shortcut));
    // The keys belong to the main window (a page in it may have the focus); in an auxiliary
    // window F2 does not log in.
    action->setShortcutContext(Qt::WindowShortcut);
    action->setEnabled(enabled);
    connect(action, &QAction::triggered, this, [this, id] {
        if (onMenu)
            onMenu(id);
    });
    actions_[id] = action;
    return action;
}

void MainFrame::setStatusCaptions(const QString& label1, const QString& label2)
{
    label1_->setText(label1);
    label2_->setText(label2);
}

QAction* MainFrame::action(MenuId id) const
{
    auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

void MainFrame::setMenuEnabled(MenuId id, bool enabled)
{
    if (QAction* a = action(id))
        a->setEnabled(enabled);
}

void MainFrame::setStatusText(const QString& text)
{
    label2_->setText(text);
}

void MainFrame::setOuterSize(int widthTwips, int heightTwips)
{
    wantedWidthTwips_ = widthTwips;
    wantedHeightTwips_ = heightTwips;
    applyOuterSize();
}

void MainFrame::applyOuterSize()
{
    // The frame (title bar, borders) is known only once the window manager has decorated the
    // window; until then the whole size goes to the window and is corrected when it shows.
    const QSize frame = frameGeometry().size() - geometry().size();
    resize(std::max(1, twips_.toPixelsX(wantedWidthTwips_) - frame.width()),
           std::max(1, twips_.toPixelsY(wantedHeightTwips_) - frame.height()));
}

int MainFrame::outerWidthTwips() const
{
    return twips_.fromPixelsX(frameGeometry().width());
}

int MainFrame::outerHeightTwips() const
{
    return twips_.fromPixelsY(frameGeometry().height());
}

void MainFrame::placeStatusLabels(int topTwips)
{
    const int height = twips_.toPixelsY(kLabelHeight);
    // The layout's top assumes the old window's title bar and menu height; this window's frame
    // and menu bar may take more, so the labels are kept whole inside the client area, over
    // any view they then overlap.
    const int top = std::clamp(twips_.toPixelsY(topTwips), 0, std::max(0, client_->height() - height));
    label1_->setGeometry(twips_.toPixelsX(kLabel1Left), top, twips_.toPixelsX(kLabel1Width), height);
    label2_->setGeometry(twips_.toPixelsX(kLabel2Left), top, twips_.toPixelsX(kLabel2Width), height);
    label1_->raise();
    label2_->raise();
}

void MainFrame::closeOrdinary()
{
    close();
}

void MainFrame::quitNow()
{
    quitting_ = true;
    QCoreApplication::exit(0);
}

void MainFrame::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (wantedWidthTwips_ > 0 && wantedHeightTwips_ > 0)
        QTimer::singleShot(0, this, [this] { applyOuterSize(); });
}

void MainFrame::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (onResized)
        onResized(outerWidthTwips(), outerHeightTwips());
}

void MainFrame::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (quitting_ || closed_)
        return;
    closed_ = true;
    if (onClosing)
        onClosing();
    // Closing the main window ends the program, whatever other windows are still open.
    QCoreApplication::exit(0);
}

} // namespace yandrel::qt
