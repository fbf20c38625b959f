# After platform.cmake (the glob includes in name order): needs platform_fixture.
# The windows as the desktop sees them (titles, dialog types, outer size and
# place, iconifying, icons, ping, the GL failure box, the focus in dialogs),
# with no window manager and under openbox, mutter, metacity and i3 on the
# test's own X server.
if(TARGET kurenopi)
  find_package(X11 REQUIRED)
  add_program_test(e2e_desktop_tests e2e_desktop_test.cpp TIMEOUT 180 LABELS end-to-end)
  target_compile_definitions(e2e_desktop_tests PRIVATE KURENOPI_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_link_libraries(e2e_desktop_tests PRIVATE x11_probe)
endif()

# The window layer in-process, once with no window manager and once under
# openbox, each on an X server of its own.
if(TARGET platform_fixture)
  foreach(managed 0 1)
    set(name platform_desktop_tests)
    if(managed)
      set(name platform_desktop_openbox_tests)
    endif()
    add_executable(${name} platform_desktop_test.cpp)
    target_compile_definitions(${name} PRIVATE UNDER_OPENBOX=${managed})
    target_link_libraries(${name} PRIVATE platform_fixture test_desktop GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_SUFFIX "/${name}"
                         PROPERTIES TIMEOUT 120 LABELS display)
  endforeach()

  # Under a stand-in manager that ignores every request it says it answers.
  add_executable(platform_stubborn_wm_tests platform_stubborn_wm_test.cpp)
  target_link_libraries(platform_stubborn_wm_tests PRIVATE platform_fixture test_desktop GTest::gtest_main)
  gtest_discover_tests(platform_stubborn_wm_tests DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 60 LABELS display)
endif()
