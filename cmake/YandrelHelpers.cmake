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
