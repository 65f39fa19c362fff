# utf8proc, which folds Unicode text for matching: case folding,
# normalization and the removal of accents, breathings and points.  On Linux
# it comes from Debian's libutf8proc-dev; a cross-build for Windows points
# ORAMIQ_UTF8PROC_PREFIX at a prefix holding include/utf8proc.h and
# lib/libutf8proc.a built from Debian's own utf8proc sources
# (scripts/lib/utf8proc_windows.sh).
#
# Defines the target oramiq_utf8proc, to link against; defined once.
include_guard(GLOBAL)
set(ORAMIQ_UTF8PROC_PREFIX "" CACHE PATH "Prefix of a utf8proc built for the target (include/, lib/)")

if(ORAMIQ_UTF8PROC_PREFIX)
  # A prefix named anew (another source version) is searched anew.
  if(NOT "${ORAMIQ_UTF8PROC_SEARCHED_PREFIX}" STREQUAL "${ORAMIQ_UTF8PROC_PREFIX}")
    unset(ORAMIQ_UTF8PROC_INCLUDE_DIR CACHE)
    unset(ORAMIQ_UTF8PROC_LIBRARY CACHE)
  endif()
  set(ORAMIQ_UTF8PROC_SEARCHED_PREFIX "${ORAMIQ_UTF8PROC_PREFIX}" CACHE INTERNAL "")
  find_path(ORAMIQ_UTF8PROC_INCLUDE_DIR utf8proc.h PATHS ${ORAMIQ_UTF8PROC_PREFIX}/include
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  find_library(ORAMIQ_UTF8PROC_LIBRARY NAMES utf8proc libutf8proc PATHS ${ORAMIQ_UTF8PROC_PREFIX}/lib
               NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
else()
  find_path(ORAMIQ_UTF8PROC_INCLUDE_DIR utf8proc.h)
  # The static library first: oramiq-cli is linked statically where it can be.
  find_library(ORAMIQ_UTF8PROC_LIBRARY NAMES libutf8proc.a utf8proc)
endif()

if(NOT ORAMIQ_UTF8PROC_INCLUDE_DIR OR NOT ORAMIQ_UTF8PROC_LIBRARY)
  message(FATAL_ERROR "No utf8proc library: install libutf8proc-dev, or for a cross-build "
                      "set ORAMIQ_UTF8PROC_PREFIX")
endif()
add_library(oramiq_utf8proc INTERFACE)
target_include_directories(oramiq_utf8proc SYSTEM INTERFACE ${ORAMIQ_UTF8PROC_INCLUDE_DIR})
target_link_libraries(oramiq_utf8proc INTERFACE ${ORAMIQ_UTF8PROC_LIBRARY})
# The static library's header must not ask for a DLL's symbols.
if(ORAMIQ_UTF8PROC_LIBRARY MATCHES "\\.a$")
  target_compile_definitions(oramiq_utf8proc INTERFACE UTF8PROC_STATIC)
endif()
