# Every tests/<module>/*Test.cpp is a test program of its own, linked to that
# module and everything below it; the other .cpp files of the folder are the
# module's test support, linked into each of them. Files named *SerialTest.cpp
# read the screen or drive the pointer and therefore run one at a time.
find_package(GTest REQUIRED)
include(GoogleTest)

set(VORLAKINE_TEST_HOME ${CMAKE_BINARY_DIR}/test-home)
set(VORLAKINE_LOCALE_DIR ${CMAKE_BINARY_DIR}/locale)
file(MAKE_DIRECTORY ${VORLAKINE_TEST_HOME})

# A German locale of our own, for tests that prove numbers never follow the locale.
if(NOT EXISTS ${VORLAKINE_LOCALE_DIR}/de_DE.UTF-8)
  file(MAKE_DIRECTORY ${VORLAKINE_LOCALE_DIR})
  execute_process(COMMAND localedef -i de_DE -f UTF-8 ${VORLAKINE_LOCALE_DIR}/de_DE.UTF-8
                  RESULT_VARIABLE locale_result OUTPUT_QUIET ERROR_QUIET)
endif()

# Test programs start through a launcher that sets their environment (a list-valued
# ENVIRONMENT property does not survive test discovery) and gives each a fresh HOME.
set(VORLAKINE_TEST_LAUNCHER ${CMAKE_BINARY_DIR}/test-launcher.sh)
# LeakSanitizer's tracer misreads the dynamic TLS of llvmpipe's rendering threads (one per core)
# and crashes at the exit of a headless render; a few threads draw the same pictures (none
# crashes it every time). Even four crash it now and then under load: the launcher retries that.
set(VORLAKINE_TEST_SANITIZER_ENVIRONMENT "")
if(VORLAKINE_SANITIZE)
  set(VORLAKINE_TEST_SANITIZER_ENVIRONMENT "export LP_NUM_THREADS=4 VORLAKINE_RETRY_TRACER_CRASH=1")
endif()
configure_file(${CMAKE_SOURCE_DIR}/cmake/test-launcher.sh.in ${VORLAKINE_TEST_LAUNCHER} @ONLY)

# Linked into every test program: a program started by hand, not by the launcher, still gets a
# home of its own.
add_library(vk_test_home OBJECT ${CMAKE_SOURCE_DIR}/tests/PrivateHome.cpp)
target_compile_definitions(vk_test_home PRIVATE VORLAKINE_BINARY_DIR="${CMAKE_BINARY_DIR}")

function(vorlakine_tests module)
  set(dir ${CMAKE_SOURCE_DIR}/tests/${module})
  file(GLOB all CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB tests CONFIGURE_DEPENDS ${dir}/*Test.cpp)
  set(support ${all})
  if(tests)
    list(REMOVE_ITEM support ${tests})
  endif()
  vorlakine_closure(links ${ARGN})
  if(support)
    add_library(vk_test_${module} OBJECT ${support})
    target_link_libraries(vk_test_${module} PUBLIC ${links} GTest::gtest)
    target_include_directories(vk_test_${module} PUBLIC ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
    target_compile_definitions(vk_test_${module} PUBLIC
      VORLAKINE_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VORLAKINE_BINARY_DIR="${CMAKE_BINARY_DIR}")
    list(APPEND links vk_test_${module})
  endif()
  foreach(file IN LISTS tests)
    get_filename_component(stem ${file} NAME_WE)
    set(target ${module}_${stem})
    add_executable(${target} ${file})
    target_link_libraries(${target} PRIVATE vk_test_home ${links} GTest::gtest GTest::gmock GTest::gtest_main ${X11_Xtst_LIB} ${X11_LIBRARIES})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
    target_compile_definitions(${target} PRIVATE
      VORLAKINE_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VORLAKINE_BINARY_DIR="${CMAKE_BINARY_DIR}")
    # The companion's tests read its JSON.
    if(module STREQUAL "tool")
      target_link_libraries(${target} PRIVATE nlohmann_json::nlohmann_json)
    endif()
    # Tests above the model may start the program or the companion themselves.
    if(module MATCHES "^(view|ui|tool|data)$")
      add_dependencies(${target} Vorlakine vorlakine-data)
      if(TARGET vorlakine-tool)
        add_dependencies(${target} vorlakine-tool)
      endif()
    endif()
    set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "/bin/sh;${VORLAKINE_TEST_LAUNCHER}")
    set(properties TIMEOUT 240)
    if(stem MATCHES "SerialTest$")
      list(APPEND properties RUN_SERIAL TRUE)
    endif()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${module}." PROPERTIES ${properties})
  endforeach()
endfunction()

vorlakine_tests(geometry geometry)
vorlakine_tests(model model)
vorlakine_tests(io io)
vorlakine_tests(app app)
vorlakine_tests(view ui)
vorlakine_tests(ui ui)
vorlakine_tests(tool ui)
vorlakine_tests(data ui)

# Script tests: tests/<module>/*.test.sh, run with the build directory as argument; status 77
# skips one whose tools are missing, with its message.
file(GLOB VORLAKINE_SCRIPT_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*/*.test.sh)
foreach(script IN LISTS VORLAKINE_SCRIPT_TESTS)
  get_filename_component(name ${script} NAME_WE)
  get_filename_component(folder ${script} DIRECTORY)
  get_filename_component(module ${folder} NAME)
  add_test(NAME ${module}.script.${name}
    COMMAND /bin/sh ${VORLAKINE_TEST_LAUNCHER} bash ${script} ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
  set_tests_properties(${module}.script.${name} PROPERTIES RUN_SERIAL TRUE TIMEOUT 900 SKIP_RETURN_CODE 77)
endforeach()
