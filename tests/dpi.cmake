# The desktop's scale: the program and the layer on desktops of several dpi.
find_package(X11 REQUIRED)

# Sets Xft.dpi on the test's X server as desktops do.
add_library(desktop_dpi STATIC desktop_dpi.cpp)
target_include_directories(desktop_dpi PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(desktop_dpi PUBLIC X11::X11)

if(TARGET kurenopi)
  add_program_test(e2e_dpi_tests e2e_dpi_test.cpp TIMEOUT 300 LABELS end-to-end)
  target_link_libraries(e2e_dpi_tests PRIVATE x11_probe desktop_dpi)
endif()
