#include "qt/FrmFlight.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <exception>

#include "browser/Shell.h"
#include "qt/DiscountRecords.h"
#include "qt/DiscountTableModel.h"
#include "qt/ScreenTwips.h"
#include "store/Database.h"

namespace yandrel::qt {

namespace {

// Design-time sizes, in twips.
constexpr int kOpenSize = 7000;
constexpr int kButtonBarHeight = 375;
constexpr int kStatusBarHeight = 330;
constexpr int kButtonWidth = 1095;
constexpr int kButtonHeight = 300;
constexpr int kNavigationWidth = 345;

QToolButton* navigationButton(QWidget* parent, const char* name, Qt::ArrowType arrow)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setArrowType(arrow);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

FrmFlight::FrmFlight(const Store& store, MessageBoxes& messages, QWidget* parent)
    : QDialog(parent), messages_(messages), twips_(screenTwips())
{
    beep = [] { QApplication::beep(); };
    setObjectName(QStringLiteral("frmFlight"));
    setWindowTitle(QStringLiteral("航空公司折扣信息"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);

    grdDataGrid_ = new QTableView(this);
    grdDataGrid_->setObjectName(QStringLiteral("grdDataGrid"));
    grdDataGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing or a double click edits the cell; moving to a cell does not open an editor.
    grdDataGrid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                  QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grdDataGrid_->verticalHeader()->setDefaultSectionSize(twips_.toPixelsY(255));

    picButtons_ = new QWidget(this);
    picButtons_->setObjectName(QStringLiteral("picButtons"));
    cmdAdd_ = new QPushButton(QStringLiteral("添加(&A)"), picButtons_);
    cmdAdd_->setObjectName(QStringLiteral("cmdAdd"));
    cmdDelete_ = new QPushButton(QStringLiteral("删除(&D)"), picButtons_);
    cmdDelete_->setObjectName(QStringLiteral("cmdDelete"));
    cmdClose_ = new QPushButton(QStringLiteral("关闭(&C)"), picButtons_);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton* b : {cmdAdd_, cmdDelete_, cmdClose_})
        b->setAutoDefault(false);

    picStatBox_ = new QWidget(this);
    picStatBox_->setObjectName(QStringLiteral("picStatBox"));
    cmdFirst_ = navigationButton(picStatBox_, "cmdFirst", Qt::UpArrow);
    cmdPrevious_ = navigationButton(picStatBox_, "cmdPrevious", Qt::LeftArrow);
    cmdNext_ = navigationButton(picStatBox_, "cmdNext", Qt::RightArrow);
    cmdLast_ = navigationButton(picStatBox_, "cmdLast", Qt::DownArrow);
    lblStatus_ = new QLabel(picStatBox_);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    lblStatus_->setAlignment(Qt::AlignCenter);

    connect(cmdAdd_, &QPushButton::clicked, this, &FrmFlight::cmdAdd_Click);
    connect(cmdDelete_, &QPushButton::clicked, this, &FrmFlight::cmdDelete_Click);
    connect(cmdClose_, &QPushButton::clicked, this, &FrmFlight::cmdClose_Click);
    connect(cmdFirst_, &QToolButton::clicked, this, &FrmFlight::cmdFirst_Click);
    connect(cmdPrevious_, &QToolButton::clicked, this, &FrmFlight::cmdPrevious_Click);
    connect(cmdNext_, &QToolButton::clicked, this, &FrmFlight::cmdNext_Click);
    connect(cmdLast_, &QToolButton::clicked, this, &FrmFlight::cmdLast_Click);

    resize(twips_.toPixelsX(kOpenSize), twips_.toPixelsY(kOpenSize));

    try {
        records_ = std::make_unique<DiscountRecords>(store.reference());
    } catch (const std::exception& e) {
        messages_.show(e.what(), {}, MessageIcon::None);
    }
    if (records_) {
        model_ = new DiscountTableModel(*records_, this);
        model_->onError = [this](const QString& text) { messages_.show(text.toStdString(), {}, MessageIcon::None); };
        grdDataGrid_->setModel(model_);
        connect(grdDataGrid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& current) { gridRowChanged(current.row()); });
    }
    moved();
    // The window sees the keys before the grid does, as its controls' keys are its own.
    qApp->installEventFilter(this);
}

FrmFlight::~FrmFlight() = default;

QString FrmFlight::status() const
{
    return lblStatus_->text();
}

void FrmFlight::step(const std::function<void()>& steps)
{
    if (!records_)
        return;
    finishEditing();
    try {
        steps();
    } catch (const std::exception& e) {
        messages_.show(e.what(), {}, MessageIcon::None);
    }
    moved();
}

void FrmFlight::moved()
{
    if (!records_) {
        lblStatus_->clear();
        return;
    }
    syncing_ = true;
    model_->refresh();
    const int row = records_->current();
    const int column = std::max(0, grdDataGrid_->currentIndex().column());
    if (row >= 0)
        grdDataGrid_->setCurrentIndex(model_->index(row, column));
    else
        grdDataGrid_->selectionModel()->clearCurrentIndex();
    syncing_ = false;
    lblStatus_->setText(QStringLiteral("Record: %1").arg(records_->absolutePosition()));
}

void FrmFlight::gridRowChanged(int row)
{
    if (syncing_ || row < 0 || row == records_->current())
        return;
    step([&] { records_->moveTo(row); });
}

void FrmFlight::finishEditing()
{
    QWidget* editor = QApplication::focusWidget();
    if (!editor || !grdDataGrid_->viewport()->isAncestorOf(editor))
        return;
    QAbstractItemDelegate* delegate = grdDataGrid_->itemDelegate();
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void FrmFlight::cmdAdd_Click()
{
    step([&] {
        records_->moveLast();
        records_->addNew();
    });
    grdDataGrid_->setFocus();
}

void FrmFlight::cmdDelete_Click()
{
    step([&] {
        records_->deleteCurrent();
        records_->moveNext();
        if (records_->eof())
            records_->moveLast();
    });
}

void FrmFlight::cmdFirst_Click()
{
    step([&] { records_->moveFirst(); });
}

void FrmFlight::cmdLast_Click()
{
    step([&] { records_->moveLast(); });
}

void FrmFlight::cmdNext_Click()
{
    step([&] {
        if (!records_->eof())
            records_->moveNext();
        if (records_->eof() && records_->count() >= 1) {
            beep();
            records_->moveLast();
        }
    });
}

void FrmFlight::cmdPrevious_Click()
{
    step([&] {
        if (!records_->bof())
            records_->movePrevious();
        if (records_->bof() && records_->count() >= 1) {
            beep();
            records_->moveFirst();
        }
    });
}

void FrmFlight::cmdClose_Click()
{
    close();
}

bool FrmFlight::handleKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool ctrlAlone =
        (modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier)) ==
        Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Escape:
        cmdClose_Click();
        return true;
    case Qt::Key_End:
        cmdLast_Click();
        return true;
    case Qt::Key_Home:
        cmdFirst_Click();
        return true;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        ctrlAlone ? cmdFirst_Click() : cmdPrevious_Click();
        return true;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        ctrlAlone ? cmdLast_Click() : cmdNext_Click();
        return true;
    default:
        return false;
    }
}

bool FrmFlight::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (handleKey(key->key(), key->modifiers()))
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmFlight::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    layoutControls();
}

void FrmFlight::layoutControls()
{
    // Sizes that come out negative (a window made smaller than its bars) are skipped.
    const int innerHeight = twips_.fromPixelsY(height());
    const int outerWidth = twips_.fromPixelsX(frameGeometry().width());
    const int gridHeight = innerHeight - 30 - kButtonBarHeight - kStatusBarHeight;

    picStatBox_->setGeometry(0, twips_.toPixelsY(innerHeight - kStatusBarHeight), width(),
                             twips_.toPixelsY(kStatusBarHeight));
    picButtons_->setGeometry(0, twips_.toPixelsY(innerHeight - kStatusBarHeight - kButtonBarHeight), width(),
                             twips_.toPixelsY(kButtonBarHeight));
    if (gridHeight >= 0)
        grdDataGrid_->setGeometry(0, 0, width(), twips_.toPixelsY(gridHeight));

    int left = 0;
    for (QPushButton* b : {cmdAdd_, cmdDelete_, cmdClose_}) {
        b->setGeometry(twips_.toPixelsX(left), twips_.toPixelsY(30), twips_.toPixelsX(kButtonWidth),
                       twips_.toPixelsY(kButtonHeight));
        left += kButtonWidth;
    }
    const int barHeight = twips_.toPixelsY(kButtonHeight);
    cmdFirst_->setGeometry(0, 0, twips_.toPixelsX(kNavigationWidth), barHeight);
    cmdPrevious_->setGeometry(twips_.toPixelsX(kNavigationWidth), 0, twips_.toPixelsX(kNavigationWidth), barHeight);
    const int statusWidth = outerWidth - 1500;
    if (statusWidth >= 0) {
        lblStatus_->setGeometry(twips_.toPixelsX(2 * kNavigationWidth), 0, twips_.toPixelsX(statusWidth), barHeight);
        const int nextLeft = statusWidth + 700;
        cmdNext_->setGeometry(twips_.toPixelsX(nextLeft), 0, twips_.toPixelsX(kNavigationWidth), barHeight);
        cmdLast_->setGeometry(twips_.toPixelsX(nextLeft + 340), 0, twips_.toPixelsX(kNavigationWidth), barHeight);
    }
}

void FrmFlight::closeEvent(QCloseEvent* event)
{
    // The row being edited is left as the window closes: it is written, not lost.
    if (records_) {
        finishEditing();
        try {
            records_->writeCurrent();
        } catch (const std::exception& e) {
            messages_.show(e.what(), {}, MessageIcon::None);
        }
    }
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    event->accept();
}

} // namespace yandrel::qt
