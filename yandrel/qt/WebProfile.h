#pragma once

class QObject;
class QWebEngineProfile;

namespace yandrel::qt {

// The one browser profile all ten views share: its cookies are the booking session, so a
// login made in one view is valid in the others. Kept in memory only, like a browser session.
// Local pages may reach http addresses (the login form posts to the service), pages without
// a declared character set are read as GBK, and the page script of PageScripts.h is injected
// into every main frame in the application's own script world.
QWebEngineProfile* makeWebProfile(QObject* parent);

} // namespace yandrel::qt
