# Run by CPack alone while it stages the Debian package (DESTDIR is its
# staging folder), never by cmake --install: what only the package carries,
# where Debian keeps it whatever the install prefix.
#
# The lintian override names a tag that Debian 12's lintian does not have
# (it does not validate AppStream metadata), and there an override of an
# unknown tag is itself an error: it is left out where the lintian at hand
# says it does not know the tag. With no lintian to ask, it goes in.
find_program(KURENOPI_LINTIAN_EXPLAIN lintian-explain-tags)
if(KURENOPI_LINTIAN_EXPLAIN)
  execute_process(COMMAND ${KURENOPI_LINTIAN_EXPLAIN} appstream-metadata-validation-failed
                  RESULT_VARIABLE unknown OUTPUT_QUIET ERROR_QUIET)
  if(unknown)
    return()
  endif()
endif()
file(INSTALL ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides
     DESTINATION /usr/share/lintian/overrides RENAME kurenopi)
