#include "qt/ScreenTwips.h"

#include <QGuiApplication>
#include <QScreen>

namespace yandrel::qt {

// Uses the primary screen's logical DPI for each axis, or 96 on both axes when there is no screen.
Twips screenTwips()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return Twips(96, 96);
    return Twips(screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY());
}

} // namespace yandrel::qt
