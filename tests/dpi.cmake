# The desktop's scale: the program and the layer on desktops of several dpi.
find_package(FLTK REQUIRED)
find_package(X11 REQUIRED)

# Sets Xft.dpi on the test's X server as desktops do.
add_library(desktop_dpi STATIC desktop_dpi.cpp)
target_include_directories(desktop_dpi PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(desktop_dpi PUBLIC X11::X11)

if(TARGET kurenopi)
  add_program_test(e2e_dpi_tests e2e_dpi_test.cpp TIMEOUT 300 LABELS end-to-end)
  # window_manager comes from window_manager.cmake.
  target_link_libraries(e2e_dpi_tests PRIVATE x11_probe desktop_dpi window_manager)
endif()

# The scale read from the resources, no display.
if(TARGET platform)
  add_executable(desktop_scale_tests desktop_scale_test.cpp)
  target_link_libraries(desktop_scale_tests PRIVATE platform GTest::gtest GTest::gtest_main)
  gtest_discover_tests(desktop_scale_tests DISCOVERY_MODE PRE_TEST PROPERTIES LABELS unit)

  # Every dialog template laid out at several dpi, one process per case.
  add_executable(dialog_dpi_tests dialog_dpi_test.cpp)
  target_include_directories(dialog_dpi_tests PRIVATE ${FLTK_INCLUDE_DIR})
  target_link_libraries(dialog_dpi_tests PRIVATE platform x11_probe desktop_dpi GTest::gtest GTest::gtest_main)
  gtest_discover_tests(dialog_dpi_tests DISCOVERY_MODE PRE_TEST PROPERTIES LABELS display)
endif()
