#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "qt/Twips.h"

class QLabel;
class QPushButton;
class QTableView;
class QToolButton;
class QWidget;

namespace yandrel {
class MessageBoxes;
class Store;
} // namespace yandrel

namespace yandrel::qt {

class DiscountRecords;
class DiscountTableModel;

// frmFlight, the airline discount editor: a grid over table Info ordered by Flight, Room, with
// add, delete, close and four navigation buttons, "Record: N" after every move, and the keys of
// the old window (Up/Down/Page Up/Page Down/Home/End/Esc; with Ctrl alone Up and Down go to the
// ends). An error of a button is shown with the data engine's text and leaves the record set
// where the error left it. A changed row is written when the agent leaves it.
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
    DiscountRecords* records() const { return records_.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Runs one button's steps; a failure is shown with the engine's text.
    void step(const std::function<void()>& steps);
    // The record set has moved: the grid and the status follow.
    void moved();
    void gridRowChanged(int row);
    void finishEditing();
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);
    void layoutControls();

    MessageBoxes& messages_;
    Twips twips_;
    std::unique_ptr<DiscountRecords> records_;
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
