# Helpers that give every deliverable the same shape: headers under include/<name>/,
# sources under src/, tests under tests/ labelled with the library's name.

# Where an installation keeps what the SDK and the application are made of, below its prefix.
# The libraries sit in a folder of their own, so that short names such as libutils never meet
# the system's; everything installed finds them through run paths relative to itself.
set(SDK_INSTALL_LIBDIR lib/ternvale)
set(SDK_INSTALL_INCLUDEDIR include/ternvale)

# sdk_add_library(<name> SHARED|STATIC SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...] [UNVERSIONED])
# A shared library carries the project's version in its file name and soname (libutils.so.1)
# unless UNVERSIONED (a plug-in, found by its plain file name); installed, it finds the
# libraries it links beside itself.
function(sdk_add_library name kind)
  cmake_parse_arguments(ARG "UNVERSIONED" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} ${kind} ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include> $<INSTALL_INTERFACE:${SDK_INSTALL_INCLUDEDIR}>)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  # The public headers are C++17: a program built against an installed library gets the
  # language level from the exported target, whatever its own settings say.
  target_compile_features(${name} PUBLIC cxx_std_17)
  if(kind STREQUAL "SHARED")
    set_target_properties(${name} PROPERTIES INSTALL_RPATH "$ORIGIN")
    if(NOT ARG_UNVERSIONED)
      set_target_properties(${name} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
    endif()
  endif()
endfunction()

# sdk_add_test(<label> SOURCES ... [LIBS ...] [NAME <target>] [PER_CASE_SUITES ...])
# Builds one GoogleTest executable and registers its suites with CTest under the label (see
# sdk_discover_test_suites); the suites named in PER_CASE_SUITES are registered case by case.
function(sdk_add_test label)
  if(NOT SDK_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS;PER_CASE_SUITES" ${ARGN})
  if(NOT ARG_NAME)
    set(ARG_NAME ${label}_tests)
  endif()
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${label} ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  if(SDK_SANITIZE)
    target_link_libraries(${ARG_NAME} PRIVATE sdk_test_system_leaks)
  endif()
  sdk_discover_test_suites(${ARG_NAME} ${label} ${CMAKE_CURRENT_BINARY_DIR} ${ARG_PER_CASE_SUITES})
endfunction()

# sdk_discover_test_suites(<target> <label> <working folder> [<per-case suite>...]): CTest tests
# of the program's GoogleTest suites, listed from the program when ctest starts. A suite's cases
# share one process, and so do a few small suites that follow one another (<target>/<Suite> or
# <target>/<First>..<Last>, see SdkListTestSuites.cmake): a sanitized program linked to the SDK
# takes a second or more to start, which, paid per case or per small suite, was most of the test
# run. The suites named after the folder run one process per case (<target>/<Suite>.<case>): those
# whose cases each need a fresh process, and long data-driven ones that would otherwise keep one
# core busy alone. Suites given to sdk_test_suites_alone keep a test of their own.
set(SDK_LIST_TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/SdkListTestSuites.cmake)
function(sdk_discover_test_suites target label workdir)
  set(tests_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"if(EXISTS \"$<TARGET_FILE:${target}>\")
  if(NOT EXISTS \"${tests_file}\" OR
     NOT \"${tests_file}\" IS_NEWER_THAN \"$<TARGET_FILE:${target}>\" OR
     NOT \"${tests_file}\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\" OR
     NOT \"${tests_file}\" IS_NEWER_THAN \"${SDK_LIST_TEST_SUITES_SCRIPT}\")
    set(PROGRAM \"$<TARGET_FILE:${target}>\")
    set(NAME ${target})
    set(LABEL ${label})
    set(WORKING_DIR \"${workdir}\")
    # Listing the cases of a sanitized program on a busy machine can take many seconds.
    set(TIMEOUT 120)
    set(PER_CASE \"${ARGN}\")
    set(ALONE \"$<TARGET_PROPERTY:${target},SDK_SUITES_ALONE>\")
    set(TESTS_FILE \"${tests_file}\")
    include(\"${SDK_LIST_TEST_SUITES_SCRIPT}\")
  endif()
  include(\"${tests_file}\")
else()
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# sdk_test_suites_alone(<target> <suite>...): these suites of the test program keep a CTest test of
# their own, <target>/<suite>, instead of sharing one with the small suites beside them: long ones,
# which ctest then runs beside the rest.
function(sdk_test_suites_alone target)
  if(TARGET ${target})
    set_property(TARGET ${target} APPEND PROPERTY SDK_SUITES_ALONE ${ARGN})
  endif()
endfunction()

# sdk_tests_share_resource(<resource> <test>...): the named tests (<program>/<Suite>) of this folder use one fixed
# machine resource (a well-known port); ctest never runs two tests naming the same resource at
# once, across folders too. Call it after the folder's sdk_add_test: the names are given their
# lock once the test list has been read from the test program. Such a suite keeps a test of its
# own, so that the lock holds no other suite back.
function(sdk_tests_share_resource resource)
  if(NOT SDK_BUILD_TESTS)
    return()
  endif()
  foreach(test ${ARGN})
    if(test MATCHES "^([^/]+)/(.+)$")
      sdk_test_suites_alone(${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
    endif()
  endforeach()
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${resource}_lock.cmake")
  file(WRITE "${script}" "set_tests_properties(${ARGN} PROPERTIES RESOURCE_LOCK ${resource})\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()

# sdk_add_bench(<name> SOURCES ... LIBS ...): one Google Benchmark executable <name>_bench.
function(sdk_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name}_bench ${ARG_SOURCES})
  target_link_libraries(${name}_bench PRIVATE ${ARG_LIBS} benchmark::benchmark)
  set_target_properties(${name}_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
endfunction()

# sdk_test_uses_system_python(<test target> <macro>): defines <macro> as the system python3
# (/usr/bin, where Debian's python3-* reference libraries live) when it is installed. Tests
# that compare against such a library skip themselves without it.
function(sdk_test_uses_system_python target macro)
  if(NOT TARGET ${target})
    return()
  endif()
  find_program(SDK_SYSTEM_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
  if(SDK_SYSTEM_PYTHON3)
    target_compile_definitions(${target} PRIVATE ${macro}="${SDK_SYSTEM_PYTHON3}")
  endif()
endfunction()
