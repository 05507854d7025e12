# Run by cpack once the packages are built (CPACK_POST_BUILD_SCRIPTS). CPack gives every package
# with a library below usr/lib maintainer scripts that run ldconfig; this project's libraries are
# in a private folder the loader does not search, so its cache needs no update and the scripts
# are taken out again.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  set(tree ${package}.tree)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND dpkg-deb -R ${package} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  set(changed FALSE)
  foreach(script postinst postrm)
    if(EXISTS ${tree}/DEBIAN/${script})
      file(READ ${tree}/DEBIAN/${script} text)
      # CPack's own script does nothing else.
      string(REGEX REPLACE "#[^\n]*\n|if|then|fi|ldconfig|set -e|\\[[^]]*\\]|[ \t\n;]" "" rest "${text}")
      if(text MATCHES "ldconfig" AND rest STREQUAL "")
        file(REMOVE ${tree}/DEBIAN/${script})
        set(changed TRUE)
      endif()
    endif()
  endforeach()
  if(changed)
    execute_process(COMMAND dpkg-deb --root-owner-group -Zgzip -b ${tree} ${package} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  endif()
  file(REMOVE_RECURSE ${tree})
endforeach()
