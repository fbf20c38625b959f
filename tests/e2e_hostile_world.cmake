# End-to-end: synthetic keys, huge sizes, FLTK's own windows destroyed, the
# server gone during start-up, address-space limits.
if(TARGET kurenopi)
  add_program_test(e2e_hostile_world_tests e2e_hostile_world_test.cpp TIMEOUT 180 LABELS end-to-end)
  target_link_libraries(e2e_hostile_world_tests PRIVATE x11_probe)
endif()
