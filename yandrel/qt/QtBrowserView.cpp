#include "qt/QtBrowserView.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QWebChannel>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <exception>

#include "platform/ProgramFolder.h"
#include "platform/RuntimeError.h"
#include "browser/BodySerializer.h"
#include "qt/DomTree.h"
#include "qt/FormRequest.h"
#include "qt/NavigationGuard.h"
#include "qt/PageBridge.h"
#include "qt/PageScripts.h"
#include "qt/Twips.h"
#include "qt/WebPage.h"

namespace yandrel::qt {

namespace {

constexpr auto kScriptWorld = QWebEngineScript::ApplicationWorld;
const QUrl kBlank(QStringLiteral("about:blank"));

// The address as the view loads it, fully encoded: the display form (QUrl::toString) would
// decode a blank or the escapes of a GBK account name that happen to be valid UTF-8, and no
// longer equal the address the program wrote.
std::string display(const QUrl& url)
{
    return url.toEncoded().toStdString();
}

std::map<std::string, std::vector<std::string>> fieldsFrom(const QVariantMap& reported)
{
    std::map<std::string, std::vector<std::string>> fields;
    for (auto it = reported.begin(); it != reported.end(); ++it) {
        auto& values = fields[it.key().toStdString()];
        for (const QVariant& v : it.value().toList())
            values.push_back(v.toString().toStdString());
    }
    return fields;
}

} // namespace

QtBrowserView::QtBrowserView(ViewId id, QWebEngineProfile* profile, NavigationGuard& guard, const Twips& twips,
                             QWidget* parent)
    : QObject(parent), id_(id), guard_(guard), twips_(twips), profile_(profile)
{
    mirror_ = PageMirror::blank(QStringLiteral("initial"));
    completedDoc_ = mirror_.doc;

    // The web view is made when the view first loads a page: a view that is never used costs
    // no renderer process. Until then a blank stand-in holds its place and its stacking order.
    placeholder_ = new QWidget(parent);
    placeholder_->setObjectName(QString::fromLatin1(viewName(id).data(), static_cast<qsizetype>(viewName(id).size())));
    placeholder_->setAutoFillBackground(true);
    QPalette palette = placeholder_->palette();
    palette.setColor(QPalette::Window, Qt::white);
    placeholder_->setPalette(palette);
}

void QtBrowserView::ensureView()
{
    if (view_)
        return;
    QWidget* parent = placeholder_->parentWidget();
    view_ = new QWebEngineView(parent);
    view_->setObjectName(placeholder_->objectName());
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    page_ = new WebPage(
        profile_,
        [this](const QUrl& url, QWebEnginePage::NavigationType type, bool isMainFrame) {
            return filterNavigation(url, type, isMainFrame);
        },
        view_);
    page_->setScriptDialogs(scriptDialogs_);
    view_->setPage(page_);

    bridge_ = new PageBridge(this);
    bridge_->onFieldEdited = [this](const QString& doc, const QStringList& keys, const QString& value) {
        fieldEdited(doc, keys, value);
    };
    bridge_->onFormSubmitted = [this](const HeldSubmission& held) { formSubmitted(held); };
    channel_ = new QWebChannel(this);
    channel_->registerObject(QLatin1String(pagescripts::kBridgeName), bridge_);
    page_->setWebChannel(channel_, kScriptWorld);

    connect(page_, &QWebEnginePage::loadingChanged, this, &QtBrowserView::loadingChanged);
    connect(page_, &QWebEnginePage::titleChanged, this, &QtBrowserView::titleChanged);
    connect(page_, &QWebEnginePage::newWindowRequested, this,
            [this](QWebEngineNewWindowRequest& request) { newWindowRequested(request.requestedUrl()); });

    // Take the stand-in's place in the stack.
    view_->setGeometry(placeholder_->geometry());
    view_->stackUnder(placeholder_);
    view_->setVisible(placeholder_->isVisibleTo(parent));
    delete placeholder_;
    placeholder_ = nullptr;
}

QtBrowserView::~QtBrowserView()
{
    // The page goes before the channel it talks through.
    if (view_) {
        page_->setWebChannel(nullptr, kScriptWorld);
        delete view_;
    }
}

QWebEnginePage* QtBrowserView::page() const
{
    return page_;
}

QWidget* QtBrowserView::widget() const
{
    return view_ ? static_cast<QWidget*>(view_) : placeholder_;
}

template <class Call> void QtBrowserView::raise(Call&& call)
{
    if (!events_)
        return;
    try {
        call(*events_);
    } catch (const std::exception&) {
        // Handlers catch their own failures; anything left is dropped here rather than
        // unwinding through Chromium's callbacks.
    }
}

QUrl QtBrowserView::toUrl(const std::string& url)
{
    const QString text = QString::fromStdString(url);
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (scheme.match(text).hasMatch())
        return QUrl(text);
    // An empty or relative address names no page (resolved, it would list a folder): the view
    // shows a blank page, as the old control did.
    if (!std::filesystem::path(url).is_absolute())
        return kBlank;
    // A local page: resolve each name as the program's file names are matched.
    const std::filesystem::path resolved = ProgramFolder(std::filesystem::path("/")).path(url);
    return QUrl::fromLocalFile(QString::fromStdString(resolved.string()));
}

// ---- Navigation ---------------------------------------------------------------------------

void QtBrowserView::navigate(const std::string& url)
{
    const QUrl target = toUrl(url);
    NavigateRequest request;
    request.url = display(target);
    const quint64 before = generation_;
    raise([&](BrowserEvents& e) { e.beforeNavigate2(id_, request); });
    // A navigation started by the handler in this view supersedes this one.
    if (request.cancel || generation_ != before)
        return;
    ++generation_;
    startLoad(target);
}

void QtBrowserView::navigate2(const std::string& url)
{
    navigate(url);
}

void QtBrowserView::startLoad(const QUrl& url)
{
    if (url == kBlank && !loading_ && mirror_.url == "about:blank") {
        // Already blank: the page stays as it is and the events of a blank load follow on the
        // next turn. Saves a renderer process for each view that was never used.
        QTimer::singleShot(0, this, [this, generation = generation_] { completeBlank(generation); });
        return;
    }
    startRequest(QWebEngineHttpRequest(url));
}

namespace {

void load(QWebEnginePage* page, const QWebEngineHttpRequest& request)
{
    if (request.method() == QWebEngineHttpRequest::Get && request.headers().isEmpty())
        page->load(request.url());
    else
        page->load(request);
}

} // namespace

void QtBrowserView::startRequest(const QWebEngineHttpRequest& request)
{
    loading_ = true;
    if (guard_.inside()) {
        // Neither a load nor a new page while Chromium is in its navigation check.
        deferred_ = request;
        QTimer::singleShot(0, this, [this, generation = generation_] {
            if (generation != generation_ || !deferred_)
                return;
            const QWebEngineHttpRequest next = *deferred_;
            deferred_.reset();
            ensureView();
            load(page_, next);
        });
        return;
    }
    deferred_.reset();
    ensureView();
    load(page_, request);
}

// Chromium sends a cookie marked SameSite=Lax (and one without the attribute, two minutes
// after it was set) on a request a file:// page starts only if it is a top-level GET, and a
// SameSite=Strict cookie never: to Chromium such a page is another site than the booking
// host. The embedded component this program was made for sent the session's cookies with every
// request, and the booking session lives in them. A navigation the program makes (typed, not
// started by a page) carries all of the host's cookies, as an address typed by a user does;
// so a local page's way out to the web is made again by the view as its own navigation, with
// the same method, address and body. Only the target host's own cookies go with it, HttpOnly
// cookies stay out of page scripts, and remote pages' navigations are left to Chromium.
bool QtBrowserView::leavesLocalPage(const QUrl& url) const
{
    return page_ && page_->url().isLocalFile() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

void QtBrowserView::reissue(const QWebEngineHttpRequest& request)
{
    ++generation_;
    startRequest(request);
}

// A submission no submit event announced (form.submit() from a page script): its data set was
// kept when the browser built it, and is asked for once the navigation check has returned.
void QtBrowserView::reissueFromPage(const QUrl& url, quint64 generation)
{
    QPointer<QtBrowserView> self(this);
    page_->runJavaScript(pagescripts::takeSubmission(), kScriptWorld, [self, url, generation](const QVariant& result) {
        if (!self || generation != self->generation_)
            return;
        const QVariantMap report = result.toMap();
        if (report.isEmpty()) {
            // Nothing kept: an address is all there is, and it is loaded as the page asked.
            self->reissue(QWebEngineHttpRequest(url));
            return;
        }
        const FormSubmission form = FormSubmission::fromReport(report);
        if (form.urlencoded()) {
            self->reissue(form.request());
            return;
        }
        // A body the view does not build (multipart, plain text) goes as the page sends it.
        self->nativeGeneration_ = self->generation_;
        self->page_->runJavaScript(pagescripts::submitNatively(report.value(QStringLiteral("index")).toInt()),
                                   kScriptWorld);
    });
}

void QtBrowserView::completeBlank(quint64 generation)
{
    if (generation != generation_ || loading_)
        return;
    mirror_ = PageMirror::blank(QStringLiteral("blank.%1").arg(++blankCount_));
    raise([&](BrowserEvents& e) { e.downloadBegin(id_); });
    titleRaisedDoc_ = mirror_.doc;
    titleRaised_.clear();
    raise([&](BrowserEvents& e) { e.titleChange(id_, std::string()); });
    raise([&](BrowserEvents& e) { e.downloadComplete(id_); });
    completedDoc_ = mirror_.doc;
    raise([&](BrowserEvents& e) { e.documentComplete(id_, mirror_.url); });
}

bool QtBrowserView::filterNavigation(const QUrl& url, QWebEnginePage::NavigationType type, bool isMainFrame)
{
    // Frames load with their page; loads the program started raised BeforeNavigate2 already;
    // a redirect continues a navigation that did.
    if (!isMainFrame || type == QWebEnginePage::NavigationTypeTyped || type == QWebEnginePage::NavigationTypeRedirect)
        return true;
    if (type == QWebEnginePage::NavigationTypeFormSubmitted) {
        // A submission released after BeforeNavigate2 was raised for it; the program may have
        // navigated the view since, and then it must not leave.
        for (auto* released : {&resubmitGeneration_, &nativeGeneration_}) {
            if (*released) {
                const bool current = **released == generation_;
                released->reset();
                return current;
            }
        }
    }
    NavigationGuard::Scope scope(guard_);
    NavigateRequest request;
    request.url = display(url);
    const quint64 before = generation_;
    raise([&](BrowserEvents& e) { e.beforeNavigate2(id_, request); });
    const bool go = !request.cancel && generation_ == before;
    const bool pageStarted = type == QWebEnginePage::NavigationTypeLinkClicked ||
                             type == QWebEnginePage::NavigationTypeFormSubmitted ||
                             type == QWebEnginePage::NavigationTypeOther;
    if (!go || !pageStarted || !leavesLocalPage(url))
        return go;
    if (type == QWebEnginePage::NavigationTypeFormSubmitted)
        reissueFromPage(url, generation_);
    else
        reissue(QWebEngineHttpRequest(url));
    return false;
}

void QtBrowserView::newWindowRequested(const QUrl& url)
{
    // A page asking for a new window gets its address in this view, as a navigation the page
    // started; the views are the only windows the agent works in. A web page never opens a
    // local file: the view would load it as its own.
    if (url.isLocalFile() && page_ && !page_->url().isLocalFile())
        return;
    NavigateRequest request;
    request.url = display(url);
    const quint64 before = generation_;
    raise([&](BrowserEvents& e) { e.beforeNavigate2(id_, request); });
    if (request.cancel || generation_ != before)
        return;
    ++generation_;
    startLoad(url);
}

void QtBrowserView::formSubmitted(const HeldSubmission& held)
{
    if (held.doc != mirror_.doc) {
        // The page reports before its title did: from here on the mirror describes it.
        mirror_ = PageMirror::blank(held.doc);
        mirror_.url = display(page_->url());
    }
    mirror_.fields = fieldsFrom(held.fields);

    const QUrl target = held.form.url();
    NavigateRequest request;
    request.url = display(target);
    if (held.form.isPost()) {
        request.postData = held.form.body().toStdString();
        request.headers = "Content-Type: " +
                          (held.form.enctype.isEmpty() ? std::string("application/x-www-form-urlencoded")
                                                       : held.form.enctype.toStdString()) +
                          "\r\n";
    }
    const quint64 before = generation_;
    raise([&](BrowserEvents& e) { e.beforeNavigate2(id_, request); });
    if (request.cancel || generation_ != before)
        return; // the submission is dropped: nothing was sent
    if (held.form.urlencoded() && leavesLocalPage(target)) {
        reissue(held.form.request());
        return;
    }
    resubmitGeneration_ = generation_;
    page_->runJavaScript(pagescripts::resubmit(held.formIndex), kScriptWorld);
}

// ---- Loading and the mirror ---------------------------------------------------------------

void QtBrowserView::loadingChanged(const QWebEngineLoadingInfo& info)
{
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
        loading_ = true;
        raise([&](BrowserEvents& e) { e.downloadBegin(id_); });
        return;
    }
    loading_ = deferred_.has_value();
    takeSnapshot(info.status() == QWebEngineLoadingInfo::LoadSucceededStatus);
}

void QtBrowserView::takeSnapshot(bool succeeded)
{
    const quint64 seq = ++snapshotSeq_;
    QPointer<QtBrowserView> self(this);
    // DownloadComplete waits for the snapshot too, so it follows the title the page reported
    // while loading (script results come back in the order the scripts were run).
    page_->runJavaScript(pagescripts::snapshot(), kScriptWorld, [self, seq, succeeded](const QVariant& result) {
        if (!self)
            return;
        self->raise([&](BrowserEvents& e) { e.downloadComplete(self->id_); });
        if (seq == self->snapshotSeq_)
            self->applySnapshot(result, succeeded);
    });
}

void QtBrowserView::applySnapshot(const QVariant& result, bool succeeded)
{
    const QJsonObject snapshot = QJsonDocument::fromJson(result.toString().toUtf8()).object();
    if (snapshot.isEmpty()) {
        // The page gave no answer (its renderer is gone): the address is all that is known.
        mirror_ = PageMirror::blank(QString());
        mirror_.url = display(page_->url());
        mirror_.hasBody = false;
        mirror_.bodyHtml.reset();
        completedDoc_.clear();
        raise([&](BrowserEvents& e) { e.documentComplete(id_, mirror_.url); });
        return;
    }
    // A newer document is still loading: its own completion reports it.
    if (snapshot.value(QLatin1String("ready")).toString() != QLatin1String("complete"))
        return;

    PageMirror next;
    next.doc = snapshot.value(QLatin1String("doc")).toString();
    next.url = display(QUrl(snapshot.value(QLatin1String("url")).toString()));
    next.title = snapshot.value(QLatin1String("title")).toString().toStdString();
    const QJsonValue body = snapshot.value(QLatin1String("body"));
    next.hasBody = body.isArray();
    next.bodyTree = body.toArray();
    next.fields = fieldsFrom(snapshot.value(QLatin1String("fields")).toObject().toVariantMap());
    mirror_ = std::move(next);

    // A failed or stopped load that left the document in place completes nothing new.
    if (!succeeded && mirror_.doc == completedDoc_)
        return;
    completedDoc_ = mirror_.doc;
    raise([&](BrowserEvents& e) { e.documentComplete(id_, mirror_.url); });
}

void QtBrowserView::titleChanged()
{
    // Chromium's own title falls back to the address while a page has none; the title the
    // handlers compare is the document's, so it is read from the page.
    const quint64 seq = ++titleSeq_;
    QPointer<QtBrowserView> self(this);
    page_->runJavaScript(pagescripts::title(), kScriptWorld, [self, seq](const QVariant& result) {
        if (!self || seq != self->titleSeq_)
            return;
        const QVariantList parts = result.toList();
        if (parts.size() < 3)
            return;
        const QString doc = parts.at(0).toString();
        const QString title = parts.at(1).toString();
        if (doc != self->mirror_.doc) {
            // A new document has replaced the mirrored one; its body and fields come with
            // its snapshot.
            self->mirror_ = PageMirror::blank(doc);
        }
        self->mirror_.title = title.toStdString();
        self->mirror_.url = display(QUrl(parts.at(2).toString()));
        if (doc == self->titleRaisedDoc_ && title == self->titleRaised_)
            return;
        self->titleRaisedDoc_ = doc;
        self->titleRaised_ = title;
        self->raise([&](BrowserEvents& e) { e.titleChange(self->id_, title.toStdString()); });
    });
}

void QtBrowserView::fieldEdited(const QString& doc, const QStringList& keys, const QString& value)
{
    if (doc != mirror_.doc)
        return;
    for (const QString& key : keys) {
        auto it = mirror_.fields.find(key.toStdString());
        if (it != mirror_.fields.end() && it->second.size() == 1)
            it->second.front() = value.toStdString();
    }
}

// ---- Reads and writes -----------------------------------------------------------------------

std::string QtBrowserView::locationURL() const
{
    return mirror_.url;
}

std::string QtBrowserView::title() const
{
    return mirror_.title;
}

std::string QtBrowserView::bodyInnerHtml() const
{
    if (!mirror_.hasBody)
        throw RuntimeError("the page in " + std::string(viewName(id_)) + " has no body");
    if (!mirror_.bodyHtml)
        mirror_.bodyHtml = serializeBody(domTreeFromJson(mirror_.bodyTree));
    return *mirror_.bodyHtml;
}

const std::vector<std::string>& QtBrowserView::field(const std::string& name) const
{
    auto it = mirror_.fields.find(name);
    if (it == mirror_.fields.end())
        throw RuntimeError("the page in " + std::string(viewName(id_)) + " has no field " + name);
    if (it->second.size() != 1)
        throw RuntimeError("the page in " + std::string(viewName(id_)) + " has several fields " + name);
    return it->second;
}

std::string QtBrowserView::fieldValue(const std::string& name) const
{
    return field(name).front();
}

void QtBrowserView::setFieldValue(const std::string& name, const std::string& value)
{
    field(name);
    mirror_.fields[name].front() = value;
    page_->runJavaScript(pagescripts::setField(QString::fromStdString(name), QString::fromStdString(value)),
                         kScriptWorld);
}

void QtBrowserView::zOrder(int position)
{
    if (position == 0)
        widget()->raise();
    else
        widget()->lower();
}

void QtBrowserView::setBounds(const Bounds& bounds)
{
    // The component refuses a negative size; the caller decides whether that matters.
    if (bounds.width < 0 || bounds.height < 0)
        throw RuntimeError("invalid size for " + std::string(viewName(id_)));
    bounds_ = bounds;
    const auto px = twips_.toPixels(bounds);
    widget()->setGeometry(px.x, px.y, px.width, px.height);
}

} // namespace yandrel::qt
