# End-to-end: what other X clients and the X server do to the program's windows.
if(TARGET kurenopi)
  add_program_test(e2e_outside_tests e2e_outside_test.cpp TIMEOUT 180 LABELS end-to-end)
  target_link_libraries(e2e_outside_tests PRIVATE x11_probe)
endif()
