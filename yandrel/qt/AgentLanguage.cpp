/*
 * Makes Qt's own texts Chinese unless YANDREL_LANGUAGE is "system". setAgentLocale must run first,
 * because installAgentTranslations loads its catalogues for the default QLocale() that it sets.
 */
#include "qt/AgentLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace yandrel::qt {

namespace {

bool machineLanguage()
{
    return qEnvironmentVariable("YANDREL_LANGUAGE") == QLatin1String("system");
}

} // namespace

void setAgentLocale()
{
    if (!machineLanguage())
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China));
}

void installAgentTranslations(QCoreApplication& application)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* catalogue : {"qtbase", "qtwebengine"}) {
        // The translator is parented to the application so it lives as long as the application
        // does, and one that fails to load is deleted at once.
        auto* translator = new QTranslator(&application);
        // A missing catalogue leaves those texts in English; the program works the same.
        if (translator->load(QLocale(), QLatin1String(catalogue), QStringLiteral("_"), folder))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
}

} // namespace yandrel::qt
