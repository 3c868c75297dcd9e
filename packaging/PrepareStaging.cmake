# Run by CPack between staging the install and packing it; it does what debhelper's dh_fixperms,
# dh_strip and dh_compress do for a Debian package, to every file that any folder installs:
# - every folder gets the mode 0755: the install makes the folders it needs under the umask of
#   whoever packages, even with CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS, and a umask of 077
#   would make them 0700, closed to everyone but root on the installed system;
# - every ELF file loses its symbols and its .comment and .note sections;
# - every manual page and the changelog are compressed with gzip at its highest level, without
#   the file's name and time in the header.

set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "failed: ${command}")
  endif()
endfunction()

file(GLOB_RECURSE folders LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}")
    file(CHMOD "${folder}" DIRECTORY_PERMISSIONS
      OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
endforeach()

find_program(STRIP_TOOL strip REQUIRED)
file(GLOB_RECURSE installed LIST_DIRECTORIES false "${staged}/*")
foreach(file IN LISTS installed)
  if(IS_SYMLINK "${file}")
    continue()
  endif()
  file(READ "${file}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    run(${STRIP_TOOL} --remove-section=.comment --remove-section=.note "${file}")
  endif()
endforeach()

file(GLOB_RECURSE documents LIST_DIRECTORIES false
  "${staged}/share/man/*"
  "${staged}/share/doc/*/changelog")
foreach(document IN LISTS documents)
  if(NOT document MATCHES "\\.gz$" AND NOT IS_SYMLINK "${document}")
    run(gzip -9 -n -f "${document}")
  endif()
endforeach()
