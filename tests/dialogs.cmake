# Numeric fields, the settings dialogs, the About box and the dialog layer.

if(TARGET dialogs)
  add_executable(number_field_tests number_field_test.cpp number_field_oracle.cpp)
  target_link_libraries(number_field_tests PRIVATE dialogs GTest::gtest GTest::gtest_main)
  gtest_discover_tests(number_field_tests DISCOVERY_MODE PRE_TEST)
endif()

# The field parser under libFuzzer, built with clang by the script; skipped
# (77) where clang is not installed.
add_test(NAME number_field_fuzz
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/run-fuzz.sh ${CMAKE_SOURCE_DIR}
          ${CMAKE_CURRENT_BINARY_DIR}/number_field_fuzz 25)
set_tests_properties(number_field_fuzz PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240)

# The dialogs through the real dialog layer, over a main window of our own.
if(TARGET dialogs AND TARGET platform AND TARGET resources)
  add_library(dialog_harness STATIC dialog_harness.cpp)
  target_link_libraries(dialog_harness PUBLIC dialogs platform resources terrain x11_probe GTest::gtest)

  add_executable(dialog_protocol_tests dialog_protocol_test.cpp)
  target_link_libraries(dialog_protocol_tests PRIVATE dialog_harness GTest::gtest_main)
  gtest_discover_tests(dialog_protocol_tests DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 120)

  # Real key presses need a display of their own: every test process starts
  # its own Xvfb.
  find_package(X11 REQUIRED)
  add_executable(dialog_input_tests dialog_input_test.cpp)
  target_link_libraries(dialog_input_tests PRIVATE dialog_harness x11_probe GTest::gtest_main)
  gtest_discover_tests(dialog_input_tests DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 180)

  # Pictures of every dialog, for scripts/screenshots.sh.
  add_executable(dialog_screenshots dialog_screenshots.cpp)
  target_link_libraries(dialog_screenshots PRIVATE dialog_harness)
endif()
