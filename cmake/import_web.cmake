# Imports the World English Bible (SWORD module engWEB2015eb, Debian's
# sword-text-web) with the importer IMPORT into OUT, through a file beside
# it renamed at the end.  When the import fails, OUT.missing holds why (the
# importer's own words) and OUT is not there; the build goes on.  Either
# way OUT.imported is touched, the mark the build keys the import on.
#   cmake -DIMPORT=... -DOUT=... -P import_web.cmake
get_filename_component(folder "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
file(REMOVE "${OUT}" "${OUT}.missing")
execute_process(COMMAND "${IMPORT}" engWEB2015eb "${OUT}.part" --names en
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error)
if(result EQUAL 0)
  file(RENAME "${OUT}.part" "${OUT}")
else()
  file(REMOVE "${OUT}.part")
  string(STRIP "${error}" error)
  file(WRITE "${OUT}.missing" "oramiq-import engWEB2015eb failed: ${error}")
  message(STATUS "The World English Bible could not be imported: ${error}")
endif()
file(TOUCH "${OUT}.imported")
