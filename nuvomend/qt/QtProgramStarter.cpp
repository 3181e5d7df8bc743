/*
 * Starts the program detached through QProcess in the given working folder, then reports Qt's
 * error text when the start fails.
 */
#include "nuvomend/qt/QtProgramStarter.h"

#include <QProcess>
#include <QString>

std::optional<std::string> QtProgramStarter::start(const std::string& program,
                                                   const std::filesystem::path& workingFolder)
{
    QProcess process;
    process.setProgram(QString::fromStdString(program));
    process.setWorkingDirectory(QString::fromStdString(workingFolder.string()));
    // An empty optional means the start succeeded.
    if (process.startDetached())
        return std::nullopt;
    return process.errorString().toStdString();
}
