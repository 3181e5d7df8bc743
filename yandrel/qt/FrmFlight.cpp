/*
 * Shows DiscountEditor's discount records in a table, with add, delete and close buttons, four
 * navigation buttons and a status label. Each button goes through step(): it commits any open cell
 * edit, runs the matching DiscountEditor command, then calls moved() to refresh the model and put
 * the grid's current row on the record set's current row. When the agent moves the grid's current
 * row, gridRowChanged() moves the record set instead, and syncing_ keeps moved()'s own selection
 * change from coming back through that path. An event filter on every child widget catches key
 * presses and maps them through DiscountEditor::commandFor. FlightLayout places the controls in
 * twips.
 */
#include "qt/FrmFlight.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QChildEvent>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <exception>

#include "browser/Shell.h"
#include "windows/DiscountRecords.h"
#include "qt/DiscountTableModel.h"
#include "qt/ScreenTwips.h"
#include "store/Database.h"

namespace yandrel::qt {

namespace {

// Design-time size, in twips.
constexpr int kOpenSize = 7000;

// With no focus policy, a click on one of these buttons leaves the focus in an open cell editor,
// so editing() still sees the edit and finishEditing() can commit it.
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
    : QDialog(parent), editor_(store, messages), twips_(screenTwips())
{
    // The editor calls this->beep when it beeps, so a beep assigned later replaces the editor's
    // beep as well.
    beep = [] { QApplication::beep(); };
    editor_.beep = [this] { beep(); };
    setObjectName(QStringLiteral("frmFlight"));
    setWindowTitle(QStringLiteral("航空公司折扣信息"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);

    grdDataGrid_ = new QTableView(this);
    grdDataGrid_->setObjectName(QStringLiteral("grdDataGrid"));
    grdDataGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing or a double click edits the cell; moving to a cell does not open an editor.
    grdDataGrid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                  QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // Row height is a design size in twips, converted through the screen's vertical scale.
    grdDataGrid_->verticalHeader()->setDefaultSectionSize(twips_.toPixelsY(255));

    picButtons_ = new QWidget(this);
    picButtons_->setObjectName(QStringLiteral("picButtons"));
    cmdAdd_ = new QPushButton(QStringLiteral("添加(&A)"), picButtons_);
    cmdAdd_->setObjectName(QStringLiteral("cmdAdd"));
    cmdDelete_ = new QPushButton(QStringLiteral("删除(&D)"), picButtons_);
    cmdDelete_->setObjectName(QStringLiteral("cmdDelete"));
    cmdClose_ = new QPushButton(QStringLiteral("关闭(&C)"), picButtons_);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    // Without autoDefault none of the three buttons becomes the dialog's default, so Enter in the
    // grid clicks nothing.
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

    // records() can be null. Then no model is made, the grid stays empty, and no row signal is
    // connected, which is what lets gridRowChanged() use records() without a check.
    if (DiscountRecords* records = editor_.records()) {
        model_ = new DiscountTableModel(*records, this);
        model_->onError = [this](const QString& text) { editor_.showError(text.toStdString()); };
        grdDataGrid_->setModel(model_);
        // Clicks or keys that move the grid's current row go to gridRowChanged().
        connect(grdDataGrid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& current) { gridRowChanged(current.row()); });
    }
    // Fills the status and selects the current record before the key filters are installed.
    moved();
    // The window sees the keys of its own controls before they do; a cell editor the grid
    // opens later is watched from the moment it is added to the grid.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

FrmFlight::~FrmFlight() = default;

DiscountRecords* FrmFlight::records() const
{
    return editor_.records();
}

QString FrmFlight::status() const
{
    return lblStatus_->text();
}

// Taking a member pointer gives every button the same order of commit, command and refresh.
// Committing first puts the typed value in the row before the command moves away from it.
void FrmFlight::step(void (DiscountEditor::*command)())
{
    finishEditing();
    (editor_.*command)();
    moved();
}

// The status is updated even with no records. syncing_ is set while the current index changes, so
// the currentRowChanged signal this emits is ignored. The column is kept: with no current index
// the column is -1, and max makes it 0. A negative current row, as with an empty set, clears the
// grid's current index.
void FrmFlight::moved()
{
    lblStatus_->setText(QString::fromStdString(editor_.status()));
    if (!records())
        return;
    syncing_ = true;
    model_->refresh();
    const int row = records()->current();
    const int column = std::max(0, grdDataGrid_->currentIndex().column());
    if (row >= 0)
        grdDataGrid_->setCurrentIndex(model_->index(row, column));
    else
        grdDataGrid_->selectionModel()->clearCurrentIndex();
    syncing_ = false;
}

// A negative row, an unchanged row, or a change caused by moved() itself is ignored. If moveTo
// throws, the error is shown, and moved() then puts the grid back on whichever row the record set
// actually holds.
void FrmFlight::gridRowChanged(int row)
{
    if (syncing_ || row < 0 || row == records()->current())
        return;
    finishEditing();
    try {
        records()->moveTo(row);
    } catch (const std::exception& e) {
        editor_.showError(e.what());
    }
    moved();
}

// The focused widget, which editing() has just placed inside the viewport, is taken as the cell
// editor. commitData must come before closeEditor so the value reaches the model before the editor
// goes.
void FrmFlight::finishEditing()
{
    if (!editing())
        return;
    QWidget* editor = QApplication::focusWidget();
    QAbstractItemDelegate* delegate = grdDataGrid_->itemDelegate();
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void FrmFlight::cmdAdd_Click()
{
    step(&DiscountEditor::cmdAdd_Click);
    // Focus goes back to the grid so the new row can be typed into at once.
    grdDataGrid_->setFocus();
}

void FrmFlight::cmdDelete_Click()
{
    step(&DiscountEditor::cmdDelete_Click);
}

void FrmFlight::cmdFirst_Click()
{
    step(&DiscountEditor::cmdFirst_Click);
}

void FrmFlight::cmdLast_Click()
{
    step(&DiscountEditor::cmdLast_Click);
}

void FrmFlight::cmdNext_Click()
{
    step(&DiscountEditor::cmdNext_Click);
}

void FrmFlight::cmdPrevious_Click()
{
    step(&DiscountEditor::cmdPrevious_Click);
}

void FrmFlight::cmdClose_Click()
{
    close();
}

// ctrlAlone is true only when Control is the only one of Control, Shift, Alt and Meta held:
// Ctrl+Home gives true, Ctrl+Shift+Home false. Keys outside the switch become Other. For
// FlightCommand::None it returns false so the key reaches its widget; any other command clicks the
// matching button and the key is consumed.
bool FrmFlight::handleKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool ctrlAlone =
        (modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier)) ==
        Qt::ControlModifier;
    FlightKey flightKey = FlightKey::Other;
    switch (key) {
    case Qt::Key_Escape:
        flightKey = FlightKey::Escape;
        break;
    case Qt::Key_End:
        flightKey = FlightKey::End;
        break;
    case Qt::Key_Home:
        flightKey = FlightKey::Home;
        break;
    case Qt::Key_Up:
        flightKey = FlightKey::Up;
        break;
    case Qt::Key_PageUp:
        flightKey = FlightKey::PageUp;
        break;
    case Qt::Key_Down:
        flightKey = FlightKey::Down;
        break;
    case Qt::Key_PageDown:
        flightKey = FlightKey::PageDown;
        break;
    default:
        break;
    }
    switch (DiscountEditor::commandFor(flightKey, ctrlAlone, editing())) {
    case FlightCommand::None:
        return false;
    case FlightCommand::Close:
        cmdClose_Click();
        break;
    case FlightCommand::First:
        cmdFirst_Click();
        break;
    case FlightCommand::Last:
        cmdLast_Click();
        break;
    case FlightCommand::Previous:
        cmdPrevious_Click();
        break;
    case FlightCommand::Next:
        cmdNext_Click();
        break;
    }
    return true;
}

// Cell editors are created inside the grid's viewport, so focus under it means an edit is open.
bool FrmFlight::editing() const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && grdDataGrid_->viewport()->isAncestorOf(focus);
}

// A ChildAdded event on any watched widget installs the filter on the new child and its
// descendants, so editors created later are watched too. A key press is handled only for widgets
// in this window, and a handled key is swallowed.
bool FrmFlight::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ChildAdded) {
        // A cell editor (and anything inside it) is watched as the window's other controls.
        if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) {
            child->installEventFilter(this);
            for (QWidget* w : child->findChildren<QWidget*>())
                w->installEventFilter(this);
        }
    }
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

// The layout is computed from the inner height, the outer width and the inner width in twips, and
// its boxes are converted back to pixels. Full-width boxes take width() in pixels directly. The
// grid, and the status label with Next and Last, are placed only when the layout says so;
// otherwise they keep their last geometry.
void FrmFlight::layoutControls()
{
    const FlightLayout l = FlightLayout::forWindow(
        twips_.fromPixelsY(height()), twips_.fromPixelsX(frameGeometry().width()), twips_.fromPixelsX(width()));
    const auto place = [this](QWidget* w, const FlightLayout::Box& b, bool fullWidth = false) {
        w->setGeometry(twips_.toPixelsX(b.left), twips_.toPixelsY(b.top),
                       fullWidth ? width() : twips_.toPixelsX(b.width), twips_.toPixelsY(b.height));
    };
    place(picStatBox_, l.statBox, true);
    place(picButtons_, l.buttonBar, true);
    if (l.gridPlaced)
        place(grdDataGrid_, l.grid, true);
    QPushButton* buttons[] = {cmdAdd_, cmdDelete_, cmdClose_};
    for (int i = 0; i < 3; ++i)
        place(buttons[i], l.buttons[i]);
    place(cmdFirst_, l.first);
    place(cmdPrevious_, l.previous);
    if (l.statusPlaced) {
        place(lblStatus_, l.status);
        place(cmdNext_, l.next);
        place(cmdLast_, l.last);
    }
}

void FrmFlight::closeEvent(QCloseEvent* event)
{
    // The row being edited is left as the window closes: it is written, not lost.
    finishEditing();
    editor_.closing();
    // Override cursors stack, so they are popped until none is left.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    event->accept();
}

} // namespace yandrel::qt
