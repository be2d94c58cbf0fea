# SPDX-License-Identifier: GPL-3.0-or-later
# The modes of everything in the .deb are the package's own, whatever the umask of whoever
# packs: cpack makes folders and files with the umask, and the same tree must give the same
# package. cpack runs this twice:
# - before it packs (CPACK_PRE_BUILD_SCRIPTS): every folder of the installed tree 0755, the
#   programs 0755, every other file 0644;
# - after (CPACK_POST_BUILD_SCRIPTS, which sets CPACK_PACKAGE_FILES): the members of the
#   .deb's ar archive 0644.
set(rwxr_xr_x OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
    WORLD_EXECUTE)
set(rw_r__r__ OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

if(NOT DEFINED CPACK_PACKAGE_FILES)
  set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
  file(GLOB_RECURSE entries LIST_DIRECTORIES true "${root}/*")
  foreach(entry IN LISTS entries)
    if(IS_SYMLINK "${entry}")
      continue()
    elseif(IS_DIRECTORY "${entry}" OR entry MATCHES "/bin/[^/]+$")
      file(CHMOD "${entry}" PERMISSIONS ${rwxr_xr_x})
    else()
      file(CHMOD "${entry}" PERMISSIONS ${rw_r__r__})
    endif()
  endforeach()
  file(CHMOD "${root}" PERMISSIONS ${rwxr_xr_x})
  return()
endif()

foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE "${deb}" total)
  # "!<arch>\n", then each member: a header of 60 characters (its mode in 8 from column 40,
  # its size in 10 from column 48) and its bytes, padded to an even length.
  set(at 8)
  while(at LESS total)
    file(READ "${deb}" header OFFSET ${at} LIMIT 60)
    string(SUBSTRING "${header}" 48 10 size)
    string(STRIP "${size}" size)
    if(NOT size MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${deb}: no ar member header at byte ${at}")
    endif()
    math(EXPR mode_at "${at} + 40")
    execute_process(
      COMMAND sh -c "printf '%-8s' 100644 | dd of=\"$0\" bs=1 seek=\"$1\" conv=notrunc status=none"
              "${deb}" ${mode_at}
      COMMAND_ERROR_IS_FATAL ANY)
    math(EXPR at "${at} + 60 + ${size} + ${size} % 2")
  endwhile()
endforeach()
