# End-to-end tests of the built program; they need the executable.
if(TARGET kurenopi)
  add_executable(e2e_tests e2e_main_window_test.cpp)
  target_link_libraries(e2e_tests PRIVATE x11_probe GTest::gtest GTest::gtest_main)
  target_compile_definitions(e2e_tests PRIVATE KURENOPI_BINARY="$<TARGET_FILE:kurenopi>")
  add_dependencies(e2e_tests kurenopi)
  gtest_discover_tests(e2e_tests DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 120)

  # The menus and boxes by keyboard, with and without a window manager.
  add_executable(e2e_keyboard_menu_tests e2e_keyboard_menu_test.cpp)
  target_link_libraries(e2e_keyboard_menu_tests PRIVATE x11_probe GTest::gtest GTest::gtest_main)
  target_compile_definitions(e2e_keyboard_menu_tests PRIVATE KURENOPI_BINARY="$<TARGET_FILE:kurenopi>")
  add_dependencies(e2e_keyboard_menu_tests kurenopi)
  gtest_discover_tests(e2e_keyboard_menu_tests DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 180)

  add_executable(e2e_fault_tests e2e_window_faults_test.cpp)
  target_link_libraries(e2e_fault_tests PRIVATE x11_probe GTest::gtest GTest::gtest_main)
  target_compile_definitions(e2e_fault_tests PRIVATE KURENOPI_BINARY="$<TARGET_FILE:kurenopi>")
  add_dependencies(e2e_fault_tests kurenopi)
  gtest_discover_tests(e2e_fault_tests DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 300)
endif()
