# The desktop's scale: the program and the layer on desktops of several dpi.
find_package(FLTK REQUIRED)
find_package(X11 REQUIRED)

if(TARGET kurenopi)
  add_program_test(e2e_dpi_tests e2e_dpi_test.cpp TIMEOUT 300 LABELS end-to-end)
  endif()

if(TARGET platform)
  # Every dialog template laid out at several dpi, one process per case.
  add_executable(dialog_dpi_tests dialog_dpi_test.cpp)
  target_include_directories(dialog_dpi_tests PRIVATE ${FLTK_INCLUDE_DIR})
  target_link_libraries(dialog_dpi_tests PRIVATE platform test_desktop GTest::gtest_main)
  gtest_discover_tests(dialog_dpi_tests DISCOVERY_MODE PRE_TEST PROPERTIES LABELS display)
endif()
