/*
 * Builds the frmUpdate widgets and implements UpdateWindow by queueing each change onto the
 * window's thread with post(). The download and update buttons run their behaviour handlers on one
 * worker thread; Form_Load, Command1 and the help button run on the window's thread. generation_
 * ties each queued change to the handler that asked for it. stopBackground() bumps it, aborts the
 * transfer and joins the worker, so the changes the stopped handler queued, including its
 * backgroundFinished call, are dropped. The destructor and closeEvent both stop the worker before
 * the window goes.
 */
#include "nuvomend/qt/FrmUpdateWindow.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <optional>

#include "nuvomend/Messages.h"

namespace {

QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Messages are written with CR LF line ends; Qt breaks lines at LF alone.
QString messageText(const std::string& utf8)
{
    QString shown = text(utf8);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

// The generation of the handler running on this thread; unset on the window's thread.
thread_local std::optional<unsigned> handlerGeneration;

} // namespace

FrmUpdateWindow::FrmUpdateWindow(const std::filesystem::path& programFolder, const nuvomend::Arguments& arguments,
                                 nuvomend::CurlTransfer& transfer, nuvomend::ProgramStarter& starter)
    : transfer_(transfer), behaviour_(programFolder, arguments, *this, transfer, starter)
{
    setObjectName("frmUpdate");
    setWindowTitle(text(nuvomend::messages::kCaption));
    buildControls();
    // Form_Load runs on the window's thread, where handlerGeneration is unset, so its reports take
    // the current generation.
    behaviour_.Form_Load();
}

FrmUpdateWindow::~FrmUpdateWindow()
{
    stopBackground();
}

void FrmUpdateWindow::buildControls()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    auto* Frame1 = new QGroupBox(text(nuvomend::messages::kFrame1), central);
    Frame1->setObjectName("Frame1");
    auto* frameLayout = new QVBoxLayout(Frame1);
    lstWork_ = new QListWidget(Frame1);
    lstWork_->setObjectName("lstWork");
    frameLayout->addWidget(lstWork_);
    layout->addWidget(Frame1, 1);

    auto* progressRow = new QHBoxLayout;
    auto* Label2 = new QLabel(text(nuvomend::messages::kLabel2), central);
    Label2->setObjectName("Label2");
    lbldownloaded_ = new QLabel(central);
    lbldownloaded_->setObjectName("lbldownloaded");
    lbldownloaded_->setMinimumWidth(70);
    ProgressBar1_ = new QProgressBar(central);
    ProgressBar1_->setObjectName("ProgressBar1");
    ProgressBar1_->setTextVisible(false);
    ProgressBar1_->setRange(0, 100);
    ProgressBar1_->setValue(0);
    progressRow->addWidget(Label2);
    progressRow->addWidget(lbldownloaded_);
    progressRow->addWidget(ProgressBar1_, 1);
    layout->addLayout(progressRow);

    auto* buttons = new QHBoxLayout;
    // Each button is given central as its parent, so Qt deletes it with the window.
    const auto button = [&](QPushButton*& target, const char* name, std::string_view caption) {
        target = new QPushButton(text(caption), central);
        target->setObjectName(name);
        buttons->addWidget(target);
    };
    button(Command5_, "Command5", nuvomend::messages::kCommand5);
    button(cmdupdate_, "cmdupdate", nuvomend::messages::kCmdUpdate);
    button(Command1_, "Command1", nuvomend::messages::kCommand1);
    button(cmdhelp_, "cmdhelp", nuvomend::messages::kCmdHelp);
    layout->addLayout(buttons);
    setCentralWidget(central);
    // The agent works through the buttons in order; the first one is ready for Enter/Space.
    Command5_->setFocus();

    statusBar()->setObjectName("sb1");
    statusBar()->setSizeGripEnabled(false);
    resize(640, 400);

    connect(Command5_, &QPushButton::clicked, this,
            [this] { runInBackground([this] { behaviour_.Command5_Click(); }); });
    connect(cmdupdate_, &QPushButton::clicked, this,
            [this] { runInBackground([this] { behaviour_.cmdupdate_Click(); }); });
    connect(Command1_, &QPushButton::clicked, this, [this] {
        // Closing while a file arrives gives the download up first.
        stopBackground();
        behaviour_.Command1_Click();
    });
    connect(cmdhelp_, &QPushButton::clicked, this, [this] { behaviour_.cmdhelp_Click(); });
}

void FrmUpdateWindow::runInBackground(std::function<void()> handler)
{
    // A click while a handler is still running is ignored, so only one worker exists at a time.
    if (worker_.joinable())
        return;
    Command5_->setEnabled(false);
    cmdupdate_->setEnabled(false);
    // The shared transfer is resumed before each handler, since stopBackground() aborts it.
    transfer_.resume();
    // The generation is captured now, so every post from this worker carries the generation in
    // force when it started.
    worker_ = std::thread([this, handler = std::move(handler), generation = generation_.load()] {
        handlerGeneration = generation;
        handler();
        post([this] { backgroundFinished(); });
    });
}

void FrmUpdateWindow::backgroundFinished()
{
    // The worker queues this call as its last act, so the join waits only for the thread to
    // return. If stopBackground() has already joined the worker, the bumped generation drops this
    // call.
    if (worker_.joinable())
        worker_.join();
    Command5_->setEnabled(true);
    cmdupdate_->setEnabled(true);
}

void FrmUpdateWindow::stopBackground()
{
    if (!worker_.joinable())
        return;
    // generation_ is bumped before the join, so anything the worker posts while finishing is
    // already stale.
    ++generation_;
    transfer_.abort();
    worker_.join();
    Command5_->setEnabled(true);
    cmdupdate_->setEnabled(true);
}

void FrmUpdateWindow::post(std::function<void()> change)
{
    // A worker uses the generation it captured; the window's own thread uses the current one.
    const unsigned generation = handlerGeneration.value_or(generation_.load());
    QMetaObject::invokeMethod(
        this,
        [this, generation, change = std::move(change)] {
            // A worker started at generation 3 and then stopped still posts with 3 while
            // generation_ is 4, so its change is skipped.
            if (generation == generation_)
                change();
        },
        Qt::QueuedConnection);
}

void FrmUpdateWindow::clearList()
{
    post([this] { lstWork_->clear(); });
}

void FrmUpdateWindow::addListLine(const std::string& line)
{
    post([this, shown = text(line)] { lstWork_->addItem(shown); });
}

void FrmUpdateWindow::setListLine(size_t index, const std::string& line)
{
    post([this, index, shown = text(line)] {
        // item() gives null for an index outside the list, so such a line is left as it is.
        if (QListWidgetItem* item = lstWork_->item(static_cast<int>(index)))
            item->setText(shown);
    });
}

void FrmUpdateWindow::setProgressRange(int min, int max)
{
    post([this, min, max] { ProgressBar1_->setRange(min, max); });
}

void FrmUpdateWindow::setProgressValue(int value)
{
    post([this, value] { ProgressBar1_->setValue(value); });
}

void FrmUpdateWindow::setDownloadedLabel(const std::string& label)
{
    post([this, shown = text(label)] { lbldownloaded_->setText(shown); });
}

void FrmUpdateWindow::setStatusText(const std::string& status)
{
    post([this, shown = text(status)] { statusBar()->showMessage(shown); });
}

void FrmUpdateWindow::showMessage(const std::string& message)
{
    post([this, shown = messageText(message)] {
        // Opened, not executed: the window's own event loop keeps running under it.
        auto* box =
            new QMessageBox(QMessageBox::NoIcon, text(nuvomend::messages::kCaption), shown, QMessageBox::Ok, this);
        // Qt deletes the box when it is closed, so repeated messages do not pile up.
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    });
}

void FrmUpdateWindow::closeWindow()
{
    post([this] { close(); });
}

void FrmUpdateWindow::closeEvent(QCloseEvent* event)
{
    // Any close, including one queued by closeWindow(), stops and joins the worker first.
    stopBackground();
    event->accept();
}
