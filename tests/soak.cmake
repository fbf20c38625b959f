# Ten thousand cycles in the Release tree; the sanitizer tree runs fewer, as
# each costs several times more there, and skips the resident-size check,
# as its allocator holds freed memory back on purpose (rows still count).
add_executable(soak_tests soak_test.cpp)
target_link_libraries(soak_tests PRIVATE terrain GTest::gtest GTest::gtest_main)
if(KURENOPI_SANITIZE)
  target_compile_definitions(soak_tests PRIVATE SOAK_CYCLES=1000 SOAK_CHECK_RESIDENT=0)
else()
  target_compile_definitions(soak_tests PRIVATE SOAK_CYCLES=10000 SOAK_CHECK_RESIDENT=1)
endif()
gtest_discover_tests(soak_tests DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 900 LABELS soak)
