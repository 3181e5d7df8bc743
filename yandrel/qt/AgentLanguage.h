#pragma once

class QCoreApplication;

namespace yandrel::qt {

// The agents read Chinese and every text of the programs is Chinese, so what Qt and the browser
// engine draw themselves (buttons of message boxes, the engine's error pages, context menus,
// script dialogs) is Chinese too, whatever the machine's locale. With YANDREL_LANGUAGE=system
// in the environment the programs keep the machine's locale instead.

// Before the application object exists: the locale the engine takes its texts from.
void setAgentLocale();

// Once the application object exists: Qt's own Chinese translations.
void installAgentTranslations(QCoreApplication& application);

} // namespace yandrel::qt
