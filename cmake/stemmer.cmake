# The Snowball stemmers (libstemmer), which give the search its word forms.
# On Linux they come from Debian's libstemmer-dev; a cross-build for Windows
# points ORAMIQ_STEMMER_PREFIX at a prefix holding include/libstemmer.h and
# lib/libstemmer.a built from Debian's own snowball sources.
#
# Defines the target oramiq_stemmer, to link against; included by every
# part of the build that needs it, it is defined once.
include_guard(GLOBAL)
set(ORAMIQ_STEMMER_PREFIX "" CACHE PATH "Prefix of a libstemmer built for the target (include/, lib/)")

if(ORAMIQ_STEMMER_PREFIX)
  # A prefix named anew (another source version) is searched anew.
  if(NOT "${ORAMIQ_STEMMER_SEARCHED_PREFIX}" STREQUAL "${ORAMIQ_STEMMER_PREFIX}")
    unset(ORAMIQ_STEMMER_INCLUDE_DIR CACHE)
    unset(ORAMIQ_STEMMER_LIBRARY CACHE)
  endif()
  set(ORAMIQ_STEMMER_SEARCHED_PREFIX "${ORAMIQ_STEMMER_PREFIX}" CACHE INTERNAL "")
  # The prefix lies outside the cross-compiler's root: searched as it is.
  find_path(ORAMIQ_STEMMER_INCLUDE_DIR libstemmer.h PATHS ${ORAMIQ_STEMMER_PREFIX}/include
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  find_library(ORAMIQ_STEMMER_LIBRARY NAMES stemmer libstemmer PATHS ${ORAMIQ_STEMMER_PREFIX}/lib
               NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
else()
  find_path(ORAMIQ_STEMMER_INCLUDE_DIR libstemmer.h)
  # The static library first: oramiq-cli is linked statically where it can be.
  find_library(ORAMIQ_STEMMER_LIBRARY NAMES libstemmer.a stemmer)
endif()

if(NOT ORAMIQ_STEMMER_INCLUDE_DIR OR NOT ORAMIQ_STEMMER_LIBRARY)
  message(FATAL_ERROR "No Snowball stemmer library: install libstemmer-dev, or for a cross-build "
                      "set ORAMIQ_STEMMER_PREFIX")
endif()
add_library(oramiq_stemmer INTERFACE)
target_include_directories(oramiq_stemmer SYSTEM INTERFACE ${ORAMIQ_STEMMER_INCLUDE_DIR})
target_link_libraries(oramiq_stemmer INTERFACE ${ORAMIQ_STEMMER_LIBRARY})
