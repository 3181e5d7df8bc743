#pragma once

#include <QMainWindow>
#include <functional>
#include <map>

#include "browser/Shell.h"
#include "qt/Twips.h"

class QLabel;
class QMenu;

namespace yandrel::qt {

// The main window frmMain as a widget: the menu bar, the client area that holds the ten views
// (each placed by its own bounds, as the old form placed its controls) and the two labels of
// the status line. It decides nothing: menu commands, resizes and the close are passed to the
// callbacks, and sizes arrive in twips, converted through the screen's logical DPI.
class MainFrame final : public QMainWindow {
    Q_OBJECT
public:
    explicit MainFrame(QWidget* parent = nullptr);

    // --- building the window ---------------------------------------------------------------
    QMenu* addTopMenu(const QString& name, const QString& caption);
    // An item of `menu`; `shortcut` is a key name such as "F2", or empty.
    QAction* addMenuItem(QMenu* menu, MenuId id, const QString& name, const QString& caption, const QString& shortcut,
                         bool enabled);
    void setStatusCaptions(const QString& label1, const QString& label2);

    // --- what the behaviour asks for ---------------------------------------------------------
    void setMenuEnabled(MenuId id, bool enabled);
    void setStatusText(const QString& text);
    // The age of the answer in front, right of Label2 ("" hides it).
    void setAnswerAge(const QString& text);
    // Outer size (title bar, borders and menu bar included), in twips.
    void setOuterSize(int widthTwips, int heightTwips);
    int outerWidthTwips() const;
    int outerHeightTwips() const;
    // Top of both status labels inside the client area, in twips.
    void placeStatusLabels(int topTwips);
    // The ordinary close: the close handling runs, then the program ends.
    void closeOrdinary();
    // Ends the program at once; the close handling does not run.
    void quitNow();

    QWidget* client() const { return client_; }
    const Twips& twips() const { return twips_; }
    QAction* action(MenuId id) const;
    QLabel* label1() const { return label1_; }
    QLabel* label2() const { return label2_; }
    QLabel* answerAge() const { return answerAge_; }

    // --- where the window's events go ----------------------------------------------------------
    std::function<void(MenuId)> onMenu;
    // Outer size in twips, after every resize.
    std::function<void(int widthTwips, int heightTwips)> onResized;
    // The window is being closed the ordinary way (its close box or closeOrdinary()).
    std::function<void()> onClosing;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applyOuterSize();

    Twips twips_;
    QWidget* client_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* answerAge_ = nullptr;
    std::map<MenuId, QAction*> actions_;
    int wantedWidthTwips_ = 0;
    int wantedHeightTwips_ = 0;
    bool quitting_ = false;
    bool closed_ = false;
};

} // namespace yandrel::qt
