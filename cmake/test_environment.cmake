# The sanitizer settings every test runs with, in either tree (the fuzzer is
# built with the sanitizers in both), so that a bare ctest behaves as
# scripts/test.sh does.
#   intercept_tls_get_addr=0: the runtimes of GCC 12 and clang 14 take a
#     dynamic TLS block that malloc placed 16 bytes into a page (libLLVM's,
#     on a thread that drew with Mesa) for a glibc 2.19 block and read the
#     allocator's chunk header as its bounds; LeakSanitizer's tracer then
#     scans a wild range at exit and crashes. Such blocks are ordinary heap
#     chunks allocated by the dynamic linker, which the leak check scans as
#     reachable anyway (tests/unit/leak_check_test.cpp shows both).
set(KURENOPI_TEST_ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

# Called at the end of a folder's CMakeLists.txt: gives the environment to
# the folder's add_test tests now, and to its GoogleTest tests once ctest has
# listed them (gtest_discover_tests cannot pass a list-valued property; a
# target's test names are in <target>_TESTS after its include file ran).
function(kurenopi_test_environment)
  get_property(tests DIRECTORY PROPERTY TESTS)
  if(tests)
    set_tests_properties(${tests} PROPERTIES ENVIRONMENT "${KURENOPI_TEST_ENVIRONMENT}")
  endif()
  get_property(targets DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
  set(lists "")
  foreach(target IN LISTS targets)
    string(APPEND lists " ${target}_TESTS")
  endforeach()
  set(hook ${CMAKE_CURRENT_BINARY_DIR}/test_environment.cmake)
  file(WRITE ${hook}
       "foreach(test IN LISTS${lists})\n"
       "  set_tests_properties(\"\${test}\" PROPERTIES ENVIRONMENT \"${KURENOPI_TEST_ENVIRONMENT}\")\n"
       "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${hook})
endfunction()
