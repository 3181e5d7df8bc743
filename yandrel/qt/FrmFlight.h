#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "qt/Twips.h"
#include "windows/DiscountEditor.h"

class QLabel;
class QPushButton;
class QTableView;
class QToolButton;
class QWidget;

namespace yandrel::qt {

class DiscountTableModel;

// frmFlight, the airline discount editor: a grid over table Info ordered by Flight, Room, with
// add, delete, close and four navigation buttons and the status line. Its behaviour (the
// buttons' steps, "Record: N", the keys, the layout) is DiscountEditor's; this window shows it
// and forwards the agent's buttons and keys. A changed row is written when the agent leaves it.
class FrmFlight final : public QDialog {
    Q_OBJECT
public:
    FrmFlight(const Store& store, MessageBoxes& messages, QWidget* parent = nullptr);
    ~FrmFlight() override;

    // What a beep does; the system bell unless a test listens.
    std::function<void()> beep;

    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdFirst_Click();
    void cmdLast_Click();
    void cmdNext_Click();
    void cmdPrevious_Click();
    void cmdClose_Click();

    QTableView* grid() const { return grdDataGrid_; }
    QString status() const;
    DiscountRecords* records() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Runs one button's steps (an edit in progress is committed first), then shows the move.
    void step(void (DiscountEditor::*command)());
    // The record set has moved: the grid and the status follow.
    void moved();
    void gridRowChanged(int row);
    void finishEditing();
    // Whether a cell editor of the grid has the focus.
    bool editing() const;
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);
    void layoutControls();

    DiscountEditor editor_;
    Twips twips_;
    DiscountTableModel* model_ = nullptr;
    QTableView* grdDataGrid_ = nullptr;
    QWidget* picButtons_ = nullptr;
    QWidget* picStatBox_ = nullptr;
    QPushButton* cmdAdd_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    QToolButton* cmdFirst_ = nullptr;
    QToolButton* cmdPrevious_ = nullptr;
    QToolButton* cmdNext_ = nullptr;
    QToolButton* cmdLast_ = nullptr;
    QLabel* lblStatus_ = nullptr;
    bool syncing_ = false;
};

} // namespace yandrel::qt
