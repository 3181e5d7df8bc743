#include "qt/WebProfile.h"

#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

#include "qt/PageScripts.h"

namespace yandrel::qt {

QWebEngineProfile* makeWebProfile(QObject* parent)
{
    auto* profile = new QWebEngineProfile(parent); // no storage name: off the record
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);

    QWebEngineSettings* settings = profile->settings();
    // On: a page shown from the program folder may load from web hosts (Qt refuses it
    // otherwise): the local pages show the service's images, and the query and timetable
    // pages leave for the booking host (those navigations the view makes itself). The
    // same-origin rule still holds: such a page cannot read what a web host answers.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    // Off: local pages are made partly of remote markup (answers, timetables, partner pages),
    // and with it on their scripts could read the files beside them, the agent's account among
    // them. The program loads its pages itself; links between them still work.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::ScrollAnimatorEnabled, false);
    settings->setDefaultTextEncoding(QStringLiteral("GBK"));

    QWebEngineScript script;
    script.setName(QStringLiteral("yandrel-page"));
    script.setSourceCode(pagescripts::injected());
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(false);
    profile->scripts()->insert(script);
    return profile;
}

} // namespace yandrel::qt
