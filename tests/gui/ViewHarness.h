#pragma once

#include <QStringList>
#include <QTest>
#include <QWebEngineProfile>
#include <QWidget>
#include <memory>
#include <string>

#include "browser/BrowserEvents.h"
#include "qt/NavigationGuard.h"
#include "qt/QtBrowserView.h"
#include "qt/Twips.h"
#include "qt/WebProfile.h"

namespace yandrel::testing {

// The documents a view reported complete, in order; the other events are not needed here.
class DocumentLog : public BrowserEvents {
public:
    QStringList documents;
    void downloadBegin(ViewId) override {}
    void downloadComplete(ViewId) override {}
    void titleChange(ViewId, const std::string&) override {}
    void beforeNavigate2(ViewId, NavigateRequest&) override {}
    void documentComplete(ViewId, const std::string& url) override { documents << QString::fromStdString(url); }
};

// Browser views on real Qt WebEngine pages for the shell's tests: the profile the program
// makes, a shown host widget, and views on it.
class ViewHarness {
public:
    static constexpr int kWait = 20000; // ms; a guard against hanging, not a measurement

    ViewHarness() : profile_(qt::makeWebProfile(nullptr)), host_(std::make_unique<QWidget>())
    {
        host_->resize(800, 600);
        host_->show();
    }

    // A view filling the host, reporting to `events` (owned by the host widget).
    qt::QtBrowserView* makeView(ViewId id, BrowserEvents& events)
    {
        auto* view = new qt::QtBrowserView(id, profile_.get(), guard_, twips_, host_.get());
        view->setBounds({0, 0, 12000, 9000});
        view->setEvents(&events);
        return view;
    }

    // Navigates `view` and waits for its next completed document; false when none came.
    static bool load(qt::QtBrowserView& view, const DocumentLog& events, const std::string& url)
    {
        const qsizetype before = events.documents.size();
        view.navigate(url);
        return QTest::qWaitFor([&] { return events.documents.size() > before; }, kWait);
    }

private:
    std::unique_ptr<QWebEngineProfile> profile_; // outlives the pages on it
    qt::NavigationGuard guard_;
    qt::Twips twips_{96, 96};
    std::unique_ptr<QWidget> host_; // the views on it go first
};

} // namespace yandrel::testing
