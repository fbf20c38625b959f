# The window-system layer in-process: queue, timers, windows, GL contexts,
# input and message boxes, each program on the test desktop (tests/support/test_desktop.h).
if(TARGET platform AND TARGET resources)
  find_package(X11 REQUIRED)
  add_library(platform_fixture STATIC platform_fixture.cpp)
  target_link_libraries(platform_fixture PUBLIC platform x11_probe GTest::gtest)

  add_executable(platform_tests platform_queue_test.cpp platform_window_test.cpp)
  target_link_libraries(platform_tests PRIVATE platform_fixture display_main)
  gtest_discover_tests(platform_tests DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 60 LABELS display)

  # The loop's cost per message at rest; replaces operator new to count, so
  # it is a program of its own.
  add_executable(platform_message_wait_tests platform_message_wait_test.cpp)
  target_link_libraries(platform_message_wait_tests PRIVATE platform_fixture display_main)
  gtest_discover_tests(platform_message_wait_tests DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 60 LABELS display)

  # Handles of each kind refused where another kind is expected.
  add_executable(platform_handles_tests platform_handles_test.cpp)
  target_link_libraries(platform_handles_tests PRIVATE platform_fixture test_desktop GTest::gtest_main)
  gtest_discover_tests(platform_handles_tests DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 60 LABELS display)

  add_executable(platform_input_tests platform_input_test.cpp)
  target_link_libraries(platform_input_tests PRIVATE platform_fixture test_desktop GTest::gtest_main)
  gtest_discover_tests(platform_input_tests DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 120 LABELS display)
endif()

# The entry point of the built program.
if(TARGET kurenopi)
  add_program_test(platform_main_tests platform_main_test.cpp TIMEOUT 30 LABELS end-to-end)
endif()
