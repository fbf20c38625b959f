# The program under the user's locale and input method: fcitx5 on a session
# bus of the test's own, and German and Japanese locales (generated with
# locale-gen) for the fields' numbers.
if(TARGET kurenopi)
  add_program_test(e2e_input_method_tests e2e_input_method_test.cpp TIMEOUT 180 LABELS end-to-end)
  target_link_libraries(e2e_input_method_tests PRIVATE x11_probe)
endif()
