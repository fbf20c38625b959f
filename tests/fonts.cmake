# The faces of the Japanese texts under private font sets: the layer's faces
# in-process and the built program, each case in a process of its own.
find_package(FLTK REQUIRED)
find_package(X11 REQUIRED)
find_package(Fontconfig REQUIRED)

if(TARGET kurenopi AND TARGET platform AND TARGET resources)
  add_program_test(font_tests fonts_test.cpp TIMEOUT 120 LABELS end-to-end)
  target_sources(font_tests PRIVATE support/font_sets.cpp support/program_texts.cpp support/missing_glyph.cpp)
  target_compile_definitions(font_tests PRIVATE KURENOPI_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_include_directories(font_tests PRIVATE ${FLTK_INCLUDE_DIR})
  target_link_libraries(font_tests PRIVATE platform ${FLTK_LIBRARIES} X11::Xft Fontconfig::Fontconfig)
endif()
