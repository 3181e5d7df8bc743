#pragma once

#include "qt/Twips.h"

namespace yandrel::qt {

// Twips on the primary screen, through its logical DPI (96 when there is no screen).
Twips screenTwips();

} // namespace yandrel::qt
