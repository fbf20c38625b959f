# Run by CPack alone while it stages the Debian package (DESTDIR is its
# staging folder), never by cmake --install: what only the package carries,
# where Debian keeps it whatever the install prefix.
file(INSTALL ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides
     DESTINATION /usr/share/lintian/overrides RENAME kurenopi)
