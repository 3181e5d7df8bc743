# Our own code builds with every warning on; the presets and ./dev also make them errors
# (YANDREL_WERROR), a plain build does not, so a newer compiler's new warning never stops a
# packager's build. Third-party headers are system headers.
function(yandrel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(YANDREL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# yandrel_test(NAME LABEL <unit|flow|e2e|gui> SOURCES ... [LIBS ...])
# One GoogleTest executable whose cases are registered with CTest under LABEL.
function(yandrel_test name)
  cmake_parse_arguments(T "" "LABEL;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    YANDREL_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
    YANDREL_PROGRAM_DIR="${YANDREL_PROGRAM_DIR}")
  yandrel_warnings(${name})
  add_dependencies(${name} yandrel_databases)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${T_LABEL} TIMEOUT ${T_TIMEOUT})
endfunction()

# yandrel_gui_test(NAME SOURCES ... [LIBS ...]): one QTest program on the Qt shell (yandrel_qt),
# CTest label "gui". Needs the GUI build.
function(yandrel_gui_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 180)
  endif()
  find_package(Qt6 REQUIRED COMPONENTS Test)
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE yandrel_qt Qt6::Test ${T_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    YANDREL_GUI_FIXTURES="${CMAKE_SOURCE_DIR}/tests/gui/fixtures"
    YANDREL_PROGRAM_DIR="${YANDREL_PROGRAM_DIR}"
    YANDREL_BUILD_DIR="${CMAKE_BINARY_DIR}")
  yandrel_warnings(${name})
  add_dependencies(${name} yandrel_databases)
  add_test(NAME ${name} COMMAND ${name})
  # Offscreen needs no display; Chromium refuses to run as root with its sandbox.
  set_tests_properties(${name} PROPERTIES LABELS gui TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1;QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox")
endfunction()
