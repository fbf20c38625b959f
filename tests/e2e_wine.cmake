# End-to-end: one table run against both builds, the Linux program and the
# Windows one under Wine. The Wine rows skip, saying why, where the .exe
# (scripts/build-windows.sh) or Wine is missing.
if(TARGET kurenopi)
  set(KURENOPI_WINDOWS_EXE ${PROJECT_SOURCE_DIR}/build/windows/kurenopi.exe CACHE FILEPATH
      "The Windows build the both-builds end-to-end table runs under Wine")
  set(wine_prefix ${CMAKE_CURRENT_BINARY_DIR}/wine-prefix)

  add_program_test(e2e_both_builds_tests e2e_both_builds_test.cpp TIMEOUT 240 LABELS end-to-end
                   FIXTURES_REQUIRED wine_prefix RESOURCE_LOCK wine_prefix)
  target_link_libraries(e2e_both_builds_tests PRIVATE x11_probe)
  target_compile_definitions(e2e_both_builds_tests PRIVATE KURENOPI_WINDOWS_EXE="${KURENOPI_WINDOWS_EXE}"
                                                           KURENOPI_WINE_PREFIX="${wine_prefix}")

  add_test(NAME e2e_wine_prefix_setup COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e_wine_prefix.sh setup ${wine_prefix})
  add_test(NAME e2e_wine_prefix_cleanup COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e_wine_prefix.sh cleanup ${wine_prefix})
  set_tests_properties(e2e_wine_prefix_setup PROPERTIES FIXTURES_SETUP wine_prefix TIMEOUT 120 LABELS end-to-end)
  set_tests_properties(e2e_wine_prefix_cleanup PROPERTIES FIXTURES_CLEANUP wine_prefix LABELS end-to-end)
endif()
