# End-to-end tests of the built program; they need the executable.
if(TARGET kurenopi)
  add_program_test(e2e_tests e2e_main_window_test.cpp TIMEOUT 120 LABELS end-to-end)
  target_link_libraries(e2e_tests PRIVATE x11_probe)

  add_program_test(e2e_fault_tests e2e_window_faults_test.cpp TIMEOUT 300 LABELS end-to-end)
  target_link_libraries(e2e_fault_tests PRIVATE x11_probe)

  # The menus and boxes by keyboard, with and without a window manager.
  add_program_test(e2e_keyboard_menu_tests e2e_keyboard_menu_test.cpp TIMEOUT 180 LABELS end-to-end)
  target_link_libraries(e2e_keyboard_menu_tests PRIVATE x11_probe)
endif()
