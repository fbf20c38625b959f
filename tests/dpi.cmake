# The desktop's scale: the program and the layer on desktops of several dpi.
find_package(FLTK REQUIRED)
find_package(X11 REQUIRED)

if(TARGET kurenopi)
  add_program_test(e2e_dpi_tests e2e_dpi_test.cpp TIMEOUT 300 LABELS end-to-end)
  endif()
