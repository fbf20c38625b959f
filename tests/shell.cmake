# The shell in-process, through its real window (needs an X display).
if(TARGET shell)
  add_executable(shell_tests shell_test.cpp)
  target_link_libraries(shell_tests PRIVATE shell x11_probe GTest::gtest GTest::gtest_main)
  gtest_discover_tests(shell_tests DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 60 LABELS display)
endif()
