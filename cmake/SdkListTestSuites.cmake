# Run by ctest before the tests (see sdk_discover_test_suites): lists the test program's cases and
# writes the program's tests into TESTS_FILE. Suites follow one another in one test, a few at a
# time: each process of a sanitized program linked to the SDK pays a second or more to load and
# relocate the libraries before its first case, which a test per small suite paid again and again.
# A test of several suites is named <program>/<first suite>..<last suite>. The suites in PER_CASE
# run one test per case (those that need a fresh process per case, or run long enough to be worth
# spreading over the cores); those in ALONE keep a test of their own, <program>/<suite> (long ones,
# and those other tests take turns with for a machine resource).
# Variables: PROGRAM, NAME (the program's short name), LABEL, WORKING_DIR, TIMEOUT (of the
# listing), PER_CASE, ALONE, TESTS_FILE.
# ctest reads this without a project's policy settings: set what it needs (if(IN_LIST)) for
# this script alone.
cmake_policy(PUSH)
cmake_policy(SET CMP0057 NEW)
# A test of suites ends at the first suite that brings its cases to this many.
set(cases_per_test 10)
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
# The suites gathered for the next test and their cases.
set(batch "")
set(batch_cases 0)
macro(end_batch)
  list(LENGTH batch batch_suites)
  if(batch_suites EQUAL 1)
    add_one("${NAME}/${batch}" "${batch}.*")
  elseif(batch_suites GREATER 1)
    list(GET batch 0 first)
    list(GET batch -1 last)
    list(TRANSFORM batch APPEND ".*" OUTPUT_VARIABLE filters)
    string(REPLACE ";" ":" filter "${filters}")
    add_one("${NAME}/${first}..${last}" "${filter}")
  endif()
  set(batch "")
  set(batch_cases 0)
endmacro()
# The suite being read goes into the batch once its cases are counted.
macro(end_suite)
  if(NOT suite STREQUAL "" AND NOT suite IN_LIST PER_CASE)
    if(suite IN_LIST ALONE)
      end_batch()
      add_one("${NAME}/${suite}" "${suite}.*")
    else()
      list(APPEND batch "${suite}")
      math(EXPR batch_cases "${batch_cases} + ${suite_cases}")
      if(batch_cases GREATER_EQUAL cases_per_test)
        end_batch()
      endif()
    endif()
  endif()
  set(suite_cases 0)
endmacro()
foreach(line IN LISTS lines)
  # Suite lines start in the first column and end in "." (typed suites add "  # TypeParam = ...");
  # case lines are indented (value-parameterised cases add "  # GetParam() = ...").
  if(line MATCHES "^([^ #][^ ]*)\\.( +#.*)?$")
    set(next "${CMAKE_MATCH_1}")
    end_suite()
    set(suite "${next}")
  elseif(NOT suite STREQUAL "" AND line MATCHES "^  ([^ ]+)")
    math(EXPR suite_cases "${suite_cases} + 1")
    if(suite IN_LIST PER_CASE)
      end_batch()
      add_one("${NAME}/${suite}.${CMAKE_MATCH_1}" "${suite}.${CMAKE_MATCH_1}")
    endif()
  endif()
endforeach()
end_suite()
end_batch()
file(WRITE "${TESTS_FILE}" "${script}")
cmake_policy(POP)
