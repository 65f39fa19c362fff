# Every class and struct of a named namespace is defined in one place of the
# program's sources and the tests: a second definition under the same name,
# linked into one program, breaks the one-definition rule without a word from
# the compiler or the linker.  Types of an anonymous namespace are the file's
# own and are left out.
#   cmake -DROOT=<repository> -P one_definition_of_each_type.cmake
cmake_minimum_required(VERSION 3.20)
file(GLOB_RECURSE files RELATIVE ${ROOT}
  ${ROOT}/src/*.h ${ROOT}/src/*.cpp ${ROOT}/tests/*.h ${ROOT}/tests/*.cpp)
foreach(file ${files})
  file(STRINGS ${ROOT}/${file} lines ENCODING UTF-8)
  set(namespaces "")
  set(line_number 0)
  foreach(line IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    if(line MATCHES "^namespace ([A-Za-z0-9_:]*) ?{")
      set(name "${CMAKE_MATCH_1}")
      if(name STREQUAL "")
        set(name "<anonymous>")
      endif()
      list(APPEND namespaces "${name}")
    elseif(line MATCHES "^}  // namespace")
      list(LENGTH namespaces depth)
      if(depth GREATER 0)
        list(POP_BACK namespaces)
      endif()
    elseif(line MATCHES "^(class|struct) ([A-Za-z0-9_]+)( final)?( :[^;]*)? *{?$"
           AND NOT namespaces STREQUAL ""
           AND NOT "<anonymous>" IN_LIST namespaces)
      list(JOIN namespaces "::" scope)
      set(type "${scope}::${CMAKE_MATCH_2}")
      string(MAKE_C_IDENTIFIER "${type}" key)
      if(DEFINED place_${key})
        list(APPEND twice "${type}: ${place_${key}} and ${file}:${line_number}")
      else()
        set(place_${key} "${file}:${line_number}")
      endif()
    endif()
  endforeach()
endforeach()
if(twice)
  list(JOIN twice "\n  " report)
  message(FATAL_ERROR "Types defined twice:\n  ${report}")
endif()
