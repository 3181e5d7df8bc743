/*
 * Assembles the program's Qt side and hands it to FrmMain as a Shell: one shared profile, the main
 * frame with its menus and views, message boxes, timers, processes and the auxiliary windows. When
 * a trace file is named, FrmMain receives ShellTrace's views and shell in place of the plain ones,
 * and the views' events and page dialogs go through it as well. The frame's and timers' callbacks
 * are wired to FrmMain's handlers. start() runs Form_Load before the frame is first shown.
 */
#include "qt/YandrelShell.h"

#include <QWebEngineProfile>

#include "app/FrmMain.h"
#include "app/MainDesign.h"
#include "browser/ShellTrace.h"
#include "qt/FrmAbout.h"
#include "qt/FrmFlight.h"
#include "qt/FrmHelp.h"
#include "qt/FrmLogin.h"
#include "qt/FrmSetting.h"
#include "qt/MainFrame.h"
#include "qt/QtBrowserView.h"
#include "qt/QtBrowserViews.h"
#include "qt/WebProfile.h"
#include "windows/AboutBox.h"

namespace yandrel::qt {

namespace {

QString text(std::string_view s)
{
    // The string is read as UTF-8 with its exact length, so the view needs no terminating zero.
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

YandrelShell::YandrelShell(const ProgramFolder& folder, const Clock& clock, const Deployment& deployment,
                           const std::filesystem::path& traceFile)
    : folder_(folder)
{
    // The profile comes first, because buildWindow hands it to the views.
    profile_.reset(makeWebProfile(nullptr));
    buildWindow();
    // frameShell_ wraps the frame built just above, and the boxes are parented to that frame.
    frameShell_ = std::make_unique<FrameShell>(*frame_);
    messages_ = std::make_unique<QtMessageBoxes>(frame_.get(), QString::fromUtf8(AboutBox::kTitle));
    timers_ = std::make_unique<QtTimers>();
    timers_->setInterval(TimerId::tmrRefresh, kRefreshTimerDesignInterval);
    timers_->setInterval(TimerId::Timer1, kTimer1DesignInterval);

    // The one frameShell_ object fills three of the Shell's roles.
    const Shell shell{*messages_, windows_, *frameShell_, *frameShell_, *timers_, processes_, *frameShell_};
    if (!traceFile.empty())
        trace_ = std::make_unique<ShellTrace>(traceFile, *views_, shell);
    // Tracing or not, main_ is built only after the views and the shell it will use exist.
    main_ = std::make_unique<FrmMain>(folder_, clock, deployment, trace_ ? trace_->views() : *views_,
                                      trace_ ? trace_->shell() : shell);

    // The events are set only now, because main_ is their target (directly, or through the trace).
    views_->setEvents(trace_ ? &trace_->events(*main_) : main_.get());
    // Page alerts are the program's boxes: its title, and in the trace.
    views_->setScriptDialogs(trace_ ? &trace_->shell().messages : messages_.get());
    // These callbacks capture this; the destructor clears those that could fire while the window
    // goes away.
    frame_->onMenu = [this](MenuId id) { main_->menuClick(id); };
    frame_->onResized = [this](int width, int height) {
        frame_->placeStatusLabels(main_->Form_Resize(width, height).labelTop);
    };
    frame_->onClosing = [this] { main_->Form_Unload(); };
    timers_->onTick = [this](TimerId id) {
        if (id == TimerId::tmrRefresh)
            main_->tmrRefresh_Timer();
        else
            main_->Timer1_Timer();
    };
    addWindows();
}

YandrelShell::~YandrelShell()
{
    // The views report nothing while the window goes away.
    views_->setEvents(nullptr);
    frame_->onResized = nullptr;
    frame_->onClosing = nullptr;
    timers_->onTick = nullptr;
    // main_ is released before frame_, so FrmMain goes while the views it refers to, children of
    // the frame, still exist.
    main_.reset();
    frame_.reset();
}

void YandrelShell::buildWindow()
{
    frame_ = std::make_unique<MainFrame>();
    frame_->setWindowTitle(QString::fromUtf8(AboutBox::kTitle));
    std::vector<QMenu*> menus;
    for (const TopMenuDesign& top : kTopMenus)
        menus.push_back(frame_->addTopMenu(text(top.name), text(top.caption)));
    for (const MenuItemDesign& item : kMenuItems)
        frame_->addMenuItem(menus.at(item.topMenu), item.id, text(item.name), text(item.caption), text(item.shortcut),
                            item.enabledAtStart);
    frame_->setStatusCaptions(text(kStatusCaption), text(kStatusDone));

    // All views share the profile and guard, and are children of the frame's client widget.
    views_ = std::make_unique<QtBrowserViews>(profile_.get(), guard_, frame_->twips(), frame_->client());
    QtBrowserView& refresh = views_->qtView(ViewId::WbRefresh);
    refresh.setBounds(kRefreshViewBounds);
    refresh.zOrder(1);
}

void YandrelShell::addWindows()
{
    QWidget* parent = frame_.get();
    // Each factory reads main_ only when show() calls it, not when it is added.
    windows_.add(WindowId::frmLogin, [this, parent] { return new FrmLogin(main_->accountDialog(), parent); });
    windows_.add(WindowId::frmSetting, [this, parent] { return new FrmSetting(main_->settingDialog(), parent); });
    windows_.add(WindowId::frmFlight,
                 [this, parent] { return new FrmFlight(main_->context().store, *messages_, parent); });
    windows_.add(WindowId::frmHelp, [parent] { return new FrmHelp(parent); });
    windows_.add(WindowId::frmAbout, [this, parent] { return new FrmAbout(main_->aboutLabels(), parent); });
}

void YandrelShell::start()
{
    // Form_Load runs before the frame is shown, so the first showing already has what it set up.
    main_->Form_Load();
    frame_->show();
}

} // namespace yandrel::qt
