#pragma once

namespace yandrel {

// The program files as the platform names them; both lie in the program folder.
#ifdef _WIN32
inline constexpr const char* kYandrelProgram = "yandrel.exe";
inline constexpr const char* kNuvomendProgram = "nuvomend.exe";
#else
inline constexpr const char* kYandrelProgram = "yandrel";
inline constexpr const char* kNuvomendProgram = "nuvomend";
#endif

} // namespace yandrel
