# Unpacks the xz-compressed file IN into OUT with the xz program XZ, through
# a file beside OUT renamed at the end: OUT is never left half-written.
#   cmake -DXZ=... -DIN=... -DOUT=... -P unpack_xz.cmake
get_filename_component(folder "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
execute_process(COMMAND "${XZ}" -dc "${IN}" OUTPUT_FILE "${OUT}.part" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE "${OUT}.part")
  message(FATAL_ERROR "cannot unpack ${IN}: ${result}")
endif()
file(RENAME "${OUT}.part" "${OUT}")
