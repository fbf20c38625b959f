# End-to-end: what other X clients and the X server do to the program's windows.
if(TARGET kurenopi)
  add_executable(e2e_outside_tests e2e_outside_test.cpp)
  target_link_libraries(e2e_outside_tests PRIVATE x11_probe GTest::gtest GTest::gtest_main)
  target_compile_definitions(e2e_outside_tests PRIVATE KURENOPI_BINARY="$<TARGET_FILE:kurenopi>")
  add_dependencies(e2e_outside_tests kurenopi)
  gtest_discover_tests(e2e_outside_tests DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 180 LABELS outside)
endif()
