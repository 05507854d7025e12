# Run by ctest before the tests (see sdk_discover_test_suites): lists the test program's cases and
# writes one test per suite into TESTS_FILE, or one per case for the suites in PER_CASE (those that
# need a fresh process per case, or run long enough to be worth spreading over the cores).
# Variables: PROGRAM, NAME (the program's short name), LABEL, WORKING_DIR, TIMEOUT (of the
# listing), PER_CASE, TESTS_FILE.
cmake_policy(SET CMP0057 NEW)
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIR}" TIMEOUT ${TIMEOUT}
  OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${PROGRAM} failed (${result}):\n${listing}")
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
set(suite "")
macro(add_one test filter)
  string(APPEND script
    "add_test([==[${test}]==] \"${PROGRAM}\" [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${test}]==] PROPERTIES LABELS ${LABEL} WORKING_DIRECTORY \"${WORKING_DIR}\")\n")
endmacro()
foreach(line IN LISTS lines)
  # Suite lines start in the first column and end in "." (typed suites add "  # TypeParam = ...");
  # case lines are indented (value-parameterised cases add "  # GetParam() = ...").
  if(line MATCHES "^([^ #][^ ]*)\\.( +#.*)?$")
    set(suite "${CMAKE_MATCH_1}")
    if(NOT suite IN_LIST PER_CASE)
      add_one("${NAME}/${suite}" "${suite}.*")
    endif()
  elseif(suite IN_LIST PER_CASE AND line MATCHES "^  ([^ ]+)")
    add_one("${NAME}/${suite}.${CMAKE_MATCH_1}" "${suite}.${CMAKE_MATCH_1}")
  endif()
endforeach()
file(WRITE "${TESTS_FILE}" "${script}")
