#pragma once

#include <QObject>
#include <QUrl>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <optional>

#include "browser/BrowserEvents.h"
#include "browser/BrowserView.h"
#include "browser/Shell.h"
#include "qt/PageMirror.h"

class QWebChannel;
class QWebEngineLoadingInfo;
class QWebEngineProfile;
class QWebEngineView;
class QWidget;

namespace yandrel::qt {

class NavigationGuard;
class PageBridge;
class Twips;
class WebPage;
struct HeldSubmission;

// One browser view of the main window on a QWebEngineView, made to look like the embedded
// component the handlers were written for:
//  - reads (address, title, body, fields) answer at once from a mirror of the page, renewed
//    from a snapshot taken before DocumentComplete is raised;
//  - navigate() raises BeforeNavigate2 before it returns, and a navigation the handler starts
//    in that view supersedes the one asked for;
//  - a form submission is held by the page script until BeforeNavigate2 has been raised with
//    the page's fields as they were; if the handler cancels it or navigates the view elsewhere,
//    the submission is never sent;
//  - navigations the page starts on its own (links, scripts) raise BeforeNavigate2 from
//    Chromium's navigation check, from the mirror;
//  - a page shown from the program folder that leaves for a web address (a submit, a link, a
//    script) does not leave by itself: the view makes the same request as a navigation of its
//    own (see reissue()), so the booking session's cookies go with it.
// Loads Chromium would refuse to start inside its navigation check are started on the next
// turn of the event loop; nothing here waits in a nested event loop.
class QtBrowserView final : public QObject, public BrowserView {
    Q_OBJECT
public:
    QtBrowserView(ViewId id, QWebEngineProfile* profile, NavigationGuard& guard, const Twips& twips, QWidget* parent);
    ~QtBrowserView() override;

    void setEvents(BrowserEvents* events) { events_ = events; }
    // Where the page's alerts, confirms and prompts are shown (set before the first load).
    void setScriptDialogs(MessageBoxes* boxes) { scriptDialogs_ = boxes; }
    // The widget in the view's place: the web view, or its blank stand-in before the view has
    // loaded anything.
    QWidget* widget() const;
    // The page, once the view has loaded something (null before).
    QWebEnginePage* page() const;

    ViewId id() const override { return id_; }
    void navigate(const std::string& url) override;
    void navigate2(const std::string& url) override;
    std::string locationURL() const override;
    std::string title() const override;
    std::string bodyInnerHtml() const override;
    std::string fieldValue(const std::string& name) const override;
    void setFieldValue(const std::string& name, const std::string& value) override;
    void zOrder(int position) override;
    void setBounds(const Bounds& bounds) override;
    Bounds bounds() const override { return bounds_; }

    // The address form navigate() accepts: an address with a scheme, or a local file path
    // (either separator; names matched without regard to letter case).
    static QUrl toUrl(const std::string& url);

private:
    bool filterNavigation(const QUrl& url, QWebEnginePage::NavigationType type, bool isMainFrame);
    void loadingChanged(const QWebEngineLoadingInfo& info);
    void titleChanged();
    void fieldEdited(const QString& doc, const QStringList& keys, const QString& value);
    void formSubmitted(const HeldSubmission& held);
    void newWindowRequested(const QUrl& url);

    void ensureView();
    void startLoad(const QUrl& url);
    void startRequest(const QWebEngineHttpRequest& request);
    bool leavesLocalPage(const QUrl& url) const;
    void reissue(const QWebEngineHttpRequest& request);
    void reissueFromPage(const QUrl& url, quint64 generation);
    void completeBlank(quint64 generation);
    void takeSnapshot(bool succeeded);
    void applySnapshot(const QVariant& result, bool succeeded);
    const std::vector<std::string>& field(const std::string& name) const;

    // Raises one event; a handler's failure never unwinds into Qt.
    template <class Call> void raise(Call&& call);

    ViewId id_;
    NavigationGuard& guard_;
    const Twips& twips_;
    QWebEngineProfile* profile_;
    BrowserEvents* events_ = nullptr;
    MessageBoxes* scriptDialogs_ = nullptr;
    QWidget* placeholder_ = nullptr;
    QWebEngineView* view_ = nullptr;
    WebPage* page_ = nullptr;
    QWebChannel* channel_ = nullptr;
    PageBridge* bridge_ = nullptr;

    PageMirror mirror_;
    Bounds bounds_;

    quint64 generation_ = 0;                        // navigations the program started in this view
    bool loading_ = false;                          // a load is under way or waiting for the next turn
    std::optional<QWebEngineHttpRequest> deferred_; // load to start on the next turn
    std::optional<quint64> resubmitGeneration_;     // a held submission was released at this generation
    std::optional<quint64> nativeGeneration_;       // a page's own submission let through at this generation
    quint64 snapshotSeq_ = 0;
    quint64 titleSeq_ = 0;
    quint64 blankCount_ = 0;
    QString completedDoc_;   // document of the last DocumentComplete
    QString titleRaisedDoc_; // document and title of the last TitleChange
    QString titleRaised_;
};

} // namespace yandrel::qt
