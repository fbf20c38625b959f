# The icon table's writer, which the build runs on the hicolor PNGs; there
# only when the build makes it (not in a cross build).
if(TARGET icon_writer)
  find_package(PNG REQUIRED)
  add_executable(icon_writer_tests icon_writer_test.cpp)
  target_compile_definitions(icon_writer_tests PRIVATE ICON_WRITER="$<TARGET_FILE:icon_writer>")
  target_link_libraries(icon_writer_tests PRIVATE helper_process PNG::PNG GTest::gtest GTest::gtest_main)
  add_dependencies(icon_writer_tests icon_writer)
  gtest_discover_tests(icon_writer_tests DISCOVERY_MODE PRE_TEST PROPERTIES LABELS unit)
endif()
