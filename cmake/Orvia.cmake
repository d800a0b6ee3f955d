# Helpers that keep each folder's build one line long. Sources are globbed, so
# adding a file to a folder needs no CMake edit. A folder's dependencies must
# be configured before it (ORVIA_FOLDERS is in layer order).

# orvia_library(<folder> [DEPS ...] [QT])
#   The static library orvia_<folder> from src/<folder>/*.cpp; headers are
#   included as "<folder>/<File>.h". QT turns on AUTOMOC.
function(orvia_library folder)
  cmake_parse_arguments(ARG "QT" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    return()
  endif()
  set(target orvia_${folder})
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  if(ARG_QT)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
  endif()
endfunction()

# Every test's time-out, in seconds. The slowest tests take about 15 s in a
# plain build and up to 85 s under the sanitizers on a busy machine (the
# recordsets' differential run); a test waiting on something that never
# comes is stopped long before CI's own limit ends the whole run.
set(ORVIA_TEST_TIMEOUT 600)

# orvia_test(<name> [DEPS ...] [LABELS <label>])
#   A GoogleTest executable from the *.cpp files of the current folder, run
#   under CTest. Its main (tests/support) starts a QApplication on the
#   offscreen platform. Tests are listed when CTest runs, not at build time.
function(orvia_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE orvia_testsupport ${ARG_DEPS} orvia_platform_testing orvia_fixtures
                        GTest::gtest GTest::gmock Qt6::Test)
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  # One label per test: the discovery script splits a list of them.
  set(labels unit)
  if(ARG_LABELS)
    set(labels ${ARG_LABELS})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES LABELS "${labels}" TIMEOUT ${ORVIA_TEST_TIMEOUT})
endfunction()

# orvia_bench(<name> [DEPS ...])
#   A Google Benchmark executable from the *.cpp files of the current folder.
#   A short run under CTest proves it still builds and runs; real figures come
#   from running the binary by hand.
function(orvia_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} orvia_fixtures benchmark::benchmark benchmark::benchmark_main)
  add_test(NAME ${name} COMMAND ${name} --benchmark_min_time=0.01)
  set_tests_properties(${name} PROPERTIES LABELS bench TIMEOUT ${ORVIA_TEST_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ORVIA_SOURCE_DIR=${PROJECT_SOURCE_DIR};ORVIA_SHARE_DIR=${ORVIA_SHARE_DIR}")
endfunction()
