# Desktop install: the program, its menu entry, its hicolor icons and its
# AppStream metainfo, and a Debian package made by CPack that declares what
# it needs at run time. Every destination comes from GNUInstallDirs.
set(KURENOPI_APPSTREAM_ID io.github.kurenopi.kurenopi)
set(KURENOPI_MAINTAINER "kurenopi maintainers <maintainers@users.noreply.c-seed-f1b2d8ac.example>"
    CACHE STRING "Maintainer named in the Debian package and its changelog")

install(FILES ${CMAKE_SOURCE_DIR}/resources/kurenopi.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/resources/kurenopi.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME ${KURENOPI_APPSTREAM_ID}.metainfo.xml)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/hicolor/kurenopi-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME kurenopi.png)
endforeach()

# The manual page, the copyright notice and a changelog, compressed as
# Debian policy asks (gzip -n: no name or time stamp, so the package is
# reproducible). Built with the program, so that its target is enough.
configure_file(${CMAKE_SOURCE_DIR}/cmake/debian/changelog.in ${CMAKE_BINARY_DIR}/debian/changelog @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/resources/kurenopi.1 ${CMAKE_BINARY_DIR}/debian/kurenopi.1 COPYONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/debian/changelog.gz ${CMAKE_BINARY_DIR}/debian/kurenopi.1.gz
                   COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/debian/changelog ${CMAKE_BINARY_DIR}/debian/kurenopi.1
                   # gzip keeps the input's time; the outputs must look newer to make.
                   COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/debian/changelog.gz ${CMAKE_BINARY_DIR}/debian/kurenopi.1.gz
                   DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog ${CMAKE_BINARY_DIR}/debian/kurenopi.1)
add_custom_target(kurenopi_docs ALL DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.gz ${CMAKE_BINARY_DIR}/debian/kurenopi.1.gz)
add_dependencies(kurenopi kurenopi_docs)
install(FILES ${CMAKE_BINARY_DIR}/debian/kurenopi.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/cmake/debian/copyright ${CMAKE_BINARY_DIR}/debian/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kurenopi)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${KURENOPI_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fractal mountain viewer (midpoint displacement, OpenGL)")
set(CPACK_PACKAGE_DESCRIPTION "Kurenopi grows a mountain landscape by midpoint displacement, from a
3 x 3 grid of heights up to 129 x 129 vertices, one level per key press,
and shows it in 3-D with OpenGL: height-coloured outlines or filled quads,
lighting, fog and vertex normals. The interface is in Japanese.")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Shared libraries are found by dpkg-shlibdeps; the GL driver and the font
# are loaded at run time, so they are named here; any face that covers
# Japanese will do, IPA Gothic first.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1-mesa-dri, fonts-ipafont-gothic | fonts-noto-cjk")
set(CPACK_INSTALL_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/debian/package_only.cmake)
include(CPack)
