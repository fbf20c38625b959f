# The shell in-process, through its real window (needs an X display).
if(TARGET shell)
  add_executable(shell_tests shell_test.cpp)
  target_link_libraries(shell_tests PRIVATE platform_testing shell test_desktop GTest::gtest_main)
  gtest_discover_tests(shell_tests DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 60 LABELS display)
endif()

# Mouse rotation at several desktop scales, one process per case.
if(TARGET shell AND TARGET desktop_dpi)
  add_executable(shell_dpi_tests shell_dpi_test.cpp)
  target_link_libraries(shell_dpi_tests PRIVATE platform_testing shell test_desktop GTest::gtest_main)
  gtest_discover_tests(shell_dpi_tests DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 60 LABELS display)
endif()
