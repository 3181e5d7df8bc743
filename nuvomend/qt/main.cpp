#include <QApplication>
#include <QMessageBox>
#include <string>

#include "nuvomend/Arguments.h"
#include "nuvomend/CurlTransfer.h"
#include "nuvomend/EntryLookup.h"
#include "nuvomend/Messages.h"
#include "nuvomend/StartupRecovery.h"
#include "nuvomend/StopSignals.h"
#include "nuvomend/qt/FrmUpdateWindow.h"
#include "nuvomend/qt/QtProgramStarter.h"
#include "qt/AgentLanguage.h"
#include "qt/QuietTerminal.h"

// Started by Yandrel as: nuvomend http://HOST/update_agent.asp yandrel
int main(int argc, char** argv)
{
    // Taken before Qt removes the options it knows from argv.
    const std::string arguments = nuvomend::argumentText(argc, argv);
    // Before anything else, bad arguments included: a run killed during an update must not
    // leave the program folder half-updated for Yandrel to start on.
    nuvomend::installStopSignals();
    const std::filesystem::path programFolder = nuvomend::executableFolder();
    const std::string recovery = nuvomend::recoverProgramFolder(programFolder);
    yandrel::qt::quietEngineLog();
    yandrel::qt::setAgentLocale();
    QApplication application(argc, argv);
    yandrel::qt::installAgentTranslations(application);
    const QString caption = QString::fromUtf8(nuvomend::messages::kCaption.data(),
                                              static_cast<qsizetype>(nuvomend::messages::kCaption.size()));

    if (!recovery.empty()) {
        QMessageBox problem(QMessageBox::NoIcon, caption, QString::fromStdString(recovery), QMessageBox::Ok);
        problem.exec();
    }

    const nuvomend::ArgumentCheck check = nuvomend::checkArguments(arguments);
    if (!check.arguments) {
        QMessageBox refusal(QMessageBox::NoIcon, caption, QString::fromStdString(check.refusal), QMessageBox::Ok);
        refusal.show();
        application.exec();
        return 1;
    }

    nuvomend::CurlTransfer transfer;
    QtProgramStarter starter;
    FrmUpdateWindow window(programFolder, *check.arguments, transfer, starter);
    window.show();
    return application.exec();
}
