#pragma once

namespace yandrel::qt {

// The terminal shows what the program itself has to say: Qt's and the browser engine's own
// log (the engine's start-up dump, its sandbox notice, Chromium's ERROR lines for each page,
// platform warnings) means nothing to an agent and is dropped. YANDREL_ENGINE_LOG=1 in the
// environment keeps all of it, for diagnosis. Call before the application object exists.
void quietEngineLog();

} // namespace yandrel::qt
