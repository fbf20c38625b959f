# The leak check itself, in the sanitizer tree only: a probe that holds a
# block through dynamic TLS, run by a test under the tests' environment.
if(KURENOPI_SANITIZE)
  add_library(dynamic_tls_module MODULE dynamic_tls_module.cpp)
  add_executable(dynamic_tls_probe dynamic_tls_probe.cpp)
  target_link_libraries(dynamic_tls_probe PRIVATE ${CMAKE_DL_LIBS})
  add_executable(leak_check_tests leak_check_test.cpp)
  target_compile_definitions(leak_check_tests PRIVATE
    KURENOPI_TLS_PROBE="$<TARGET_FILE:dynamic_tls_probe>"
    KURENOPI_TLS_MODULE="$<TARGET_FILE:dynamic_tls_module>")
  target_link_libraries(leak_check_tests PRIVATE helper_process GTest::gtest GTest::gtest_main)
  add_dependencies(leak_check_tests dynamic_tls_probe dynamic_tls_module)
  gtest_discover_tests(leak_check_tests DISCOVERY_MODE PRE_TEST PROPERTIES LABELS unit)
endif()
