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
