# The layer rules: which folder may include what, which platform calls the
# renderer makes, and that shell/ and dialogs/ call only what winapi.h
# declares (read from the built libraries).
if(TARGET render AND TARGET platform AND TARGET shell AND TARGET dialogs)
  add_test(NAME layer_rules
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/layer_rules.sh ${PROJECT_SOURCE_DIR}
            $<TARGET_FILE:render> $<TARGET_FILE:platform> $<TARGET_FILE:shell> $<TARGET_FILE:dialogs>)
  set_tests_properties(layer_rules PROPERTIES LABELS unit)

  # The rules themselves: a library that declares a platform call of its own
  # and makes it is named, with that call and nothing else; one that keeps
  # to winapi.h passes.
  add_library(layer_rule_breach STATIC EXCLUDE_FROM_ALL layer_rule_breach.cpp)
  target_link_libraries(layer_rule_breach PRIVATE platform_api)
  add_library(layer_rule_kept STATIC EXCLUDE_FROM_ALL layer_rule_kept.cpp)
  target_link_libraries(layer_rule_kept PRIVATE platform_api)
  add_custom_target(layer_rule_fixtures ALL DEPENDS layer_rule_breach layer_rule_kept)
  add_test(NAME layer_rules_catch_an_own_declaration
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/layer_rules_catch.sh ${PROJECT_SOURCE_DIR}
            $<TARGET_FILE:render> $<TARGET_FILE:platform>
            $<TARGET_FILE:layer_rule_breach> $<TARGET_FILE:layer_rule_kept>)
  set_tests_properties(layer_rules_catch_an_own_declaration PROPERTIES LABELS unit)
endif()

# The program carries none of the tests' hooks (platform_testing), read
# from the built program's symbols; a test program that links them is
# caught carrying them (shell_tests, tests/shell.cmake).
if(TARGET kurenopi AND TARGET platform_testing AND TARGET shell)
  add_test(NAME program_carries_no_test_hooks
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/test_hooks_absent.sh
            $<TARGET_FILE:platform_testing> $<TARGET_FILE:kurenopi>)
  set_tests_properties(program_carries_no_test_hooks PROPERTIES LABELS unit)
  add_test(NAME test_hooks_found_where_linked
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/test_hooks_absent.sh
            $<TARGET_FILE:platform_testing> $<TARGET_FILE:shell_tests>)
  set_tests_properties(test_hooks_found_where_linked PROPERTIES LABELS unit
                       PASS_REGULAR_EXPRESSION "shell_tests carries the tests' hooks:.* SetTimerFailure")
endif()
