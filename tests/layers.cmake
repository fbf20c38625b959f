# The layer rules: which folder may include what, and which platform calls
# the renderer makes (read from the built libraries).
if(TARGET render AND TARGET platform)
  add_test(NAME layer_rules
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/layer_rules.sh ${PROJECT_SOURCE_DIR}
            $<TARGET_FILE:render> $<TARGET_FILE:platform>)
  set_tests_properties(layer_rules PROPERTIES LABELS unit)
endif()
