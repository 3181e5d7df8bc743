#pragma once

#include <QMainWindow>
#include <atomic>
#include <filesystem>
#include <functional>
#include <thread>

#include "nuvomend/Arguments.h"
#include "nuvomend/CurlTransfer.h"
#include "nuvomend/FrmUpdate.h"
#include "nuvomend/UpdateWindow.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

// The window frmUpdate. It shows what the behaviour (nuvomend::FrmUpdate) hands it and
// forwards the agent's clicks. The download pass and the update step run on a worker thread
// so the window keeps painting and answering while a file arrives; their calls back into
// the window are queued onto the window's thread. One handler runs at a time.
class FrmUpdateWindow final : public QMainWindow, public nuvomend::UpdateWindow {
    Q_OBJECT

public:
    FrmUpdateWindow(const std::filesystem::path& programFolder, const nuvomend::Arguments& arguments,
                    nuvomend::CurlTransfer& transfer, nuvomend::ProgramStarter& starter);
    ~FrmUpdateWindow() override;

    void clearList() override;
    void addListLine(const std::string& line) override;
    void setListLine(size_t index, const std::string& line) override;
    void setProgressRange(int min, int max) override;
    void setProgressValue(int value) override;
    void setDownloadedLabel(const std::string& text) override;
    void setStatusText(const std::string& text) override;
    void showMessage(const std::string& text) override;
    void closeWindow() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    // Runs a handler on the worker thread, with the buttons that start one disabled.
    void runInBackground(std::function<void()> handler);
    // Cancels a running handler and waits for it; what it still reports is dropped.
    void stopBackground();
    void backgroundFinished();
    // Runs `change` on the window's thread, unless the handler that asked has been stopped.
    void post(std::function<void()> change);

    nuvomend::CurlTransfer& transfer_;
    QListWidget* lstWork_ = nullptr;
    QLabel* lbldownloaded_ = nullptr;
    QProgressBar* ProgressBar1_ = nullptr;
    QPushButton* Command5_ = nullptr;
    QPushButton* cmdupdate_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QPushButton* cmdhelp_ = nullptr;
    nuvomend::FrmUpdate behaviour_;
    std::thread worker_;
    // Bumped when a handler is stopped, so its late reports are recognised and dropped.
    std::atomic<unsigned> generation_{0};
};
