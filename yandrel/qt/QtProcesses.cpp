/*
 * Starts a program detached with QProcess::startDetached, turning each argument and both paths
 * into QStrings. The result is true only when the process was started; the child is not watched
 * afterwards.
 */
#include "qt/QtProcesses.h"

#include <QProcess>
#include <QStringList>

namespace yandrel::qt {

bool QtProcesses::start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                        const std::filesystem::path& workingFolder)
{
    QStringList args;
    for (const std::string& a : arguments)
        args << QString::fromStdString(a);
    return QProcess::startDetached(QString::fromStdString(program.string()), args,
                                   QString::fromStdString(workingFolder.string()));
}

} // namespace yandrel::qt
