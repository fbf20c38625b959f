# Numeric fields, the settings dialogs, the About box and the dialog layer.

# The dialogs through the real dialog layer, over a main window of our own.
if(TARGET dialogs AND TARGET platform AND TARGET resources)
  add_library(dialog_harness STATIC dialog_harness.cpp)
  target_link_libraries(dialog_harness PUBLIC dialogs test_desktop GTest::gtest)

  add_executable(dialog_protocol_tests dialog_protocol_test.cpp)
  target_link_libraries(dialog_protocol_tests PRIVATE dialog_harness GTest::gtest_main)
  gtest_discover_tests(dialog_protocol_tests DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 120 LABELS display)

  # Real key presses need a display of their own: every test process starts
  # its own Xvfb.
  find_package(X11 REQUIRED)
  add_executable(dialog_input_tests dialog_input_test.cpp)
  target_link_libraries(dialog_input_tests PRIVATE dialog_harness GTest::gtest_main)
  gtest_discover_tests(dialog_input_tests DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 180 LABELS display)

  # Pictures of every dialog, for scripts/screenshots.sh.
  add_executable(dialog_screenshots dialog_screenshots.cpp)
  target_link_libraries(dialog_screenshots PRIVATE dialog_harness)
endif()
