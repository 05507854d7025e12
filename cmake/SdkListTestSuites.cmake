# Run by ctest before the tests (see sdk_discover_test_suites): lists the test program's cases and
# writes one test per suite into TESTS_FILE. Variables: PROGRAM, NAME (the program's short name),
# LABEL, WORKING_DIR, TIMEOUT (of the listing), TESTS_FILE.
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIR}" TIMEOUT ${TIMEOUT}
  OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${PROGRAM} failed (${result}):\n${listing}")
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
foreach(line IN LISTS lines)
  # Suite lines start in the first column and end in "." (typed suites add "  # TypeParam = ...").
  if(line MATCHES "^([^ #][^ ]*)\\.( +#.*)?$")
    set(suite "${CMAKE_MATCH_1}")
    set(test "${NAME}/${suite}")
    string(APPEND script
      "add_test([==[${test}]==] \"${PROGRAM}\" [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${test}]==] PROPERTIES LABELS ${LABEL} WORKING_DIRECTORY \"${WORKING_DIR}\")\n")
  endif()
endforeach()
file(WRITE "${TESTS_FILE}" "${script}")
