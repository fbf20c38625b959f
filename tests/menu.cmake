# Menus, accelerators and the resource data with its look-ups.
find_package(FLTK REQUIRED)
find_package(X11 REQUIRED)

if(TARGET platform AND TARGET resources)
  # Menu records and accelerator matching without windows, against the real
  # library. The accelerators are matched and their commands sent with the
  # calls TranslateAcceleratorWith is given; the tests give stand-ins
  # (menu_doubles.cpp) for the layer's GetKeyState and SendMessage: without
  # a display no window could take the command and no key could be held.
  # TranslateAccelerator itself, with real windows and real keys, is
  # menu_window_tests' (AcceleratorsThroughTheMainLoop...).
  add_executable(menu_tests menu_state_test.cpp menu_accelerator_test.cpp menu_doubles.cpp)
  target_link_libraries(menu_tests PRIVATE platform GTest::gtest GTest::gtest_main)
  gtest_discover_tests(menu_tests DISCOVERY_MODE PRE_TEST PROPERTIES LABELS unit)
endif()

# A real window of the platform layer with menu 109, driven with xdotool on
# a private X server.
if(TARGET platform AND TARGET resources)
  add_executable(menu_window_tests menu_window_test.cpp)
  target_include_directories(menu_window_tests PRIVATE ${FLTK_INCLUDE_DIR})
  target_link_libraries(menu_window_tests PRIVATE platform test_desktop GTest::gtest_main)
  gtest_discover_tests(menu_window_tests DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 90 LABELS display)
endif()

# Greyed items, from a menu table of the test's own in place of the
# program's, on a real window of the platform layer.
if(TARGET platform)
  add_executable(menu_greyed_tests menu_greyed_test.cpp)
  target_include_directories(menu_greyed_tests PRIVATE ${FLTK_INCLUDE_DIR})
  target_link_libraries(menu_greyed_tests PRIVATE platform test_desktop GTest::gtest_main)
  gtest_discover_tests(menu_greyed_tests DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 90 LABELS display)
endif()
