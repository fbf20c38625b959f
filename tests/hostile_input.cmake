# Hostile texts in every field of every settings dialog, through the real
# dialogs; real key presses and the X clipboard need a display of their own,
# so every test process starts its own Xvfb. Pasted and dropped bytes come
# from selection_source, another X client served on its own connection.
if(TARGET dialog_harness)
  find_package(X11 REQUIRED)
  add_executable(dialog_hostile_input_tests dialog_hostile_input_test.cpp support/number_field_oracle.cpp)
  target_compile_definitions(dialog_hostile_input_tests PRIVATE
    KURENOPI_SELECTION_SOURCE="$<TARGET_FILE:selection_source>")
  target_link_libraries(dialog_hostile_input_tests PRIVATE dialog_harness GTest::gtest_main)
  add_dependencies(dialog_hostile_input_tests selection_source)
  gtest_discover_tests(dialog_hostile_input_tests DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 240 LABELS display)
endif()
