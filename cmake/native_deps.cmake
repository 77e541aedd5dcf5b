# Libraries of the desktop build made from Debian's own source packages by
# scripts/native/build-deps.sh at configure time, once per machine, into a cache outside the
# checkout shared by every build folder (cmake/bullet.cmake, cmake/recast.cmake).
include_guard(GLOBAL)
if(DEFINED ENV{XDG_CACHE_HOME})
  set(native_deps_default "$ENV{XDG_CACHE_HOME}/mallday/native-deps")
else()
  set(native_deps_default "$ENV{HOME}/.cache/mallday/native-deps")
endif()
set(MALLDAY_NATIVE_DEPS "${native_deps_default}" CACHE PATH "Where libraries built from source are kept (shared by checkouts)")
if(DEFINED ENV{MALLDAY_JOBS})
  set(native_deps_jobs "$ENV{MALLDAY_JOBS}")
else()
  cmake_host_system_information(RESULT native_deps_jobs QUERY NUMBER_OF_PHYSICAL_CORES)
  if(native_deps_jobs GREATER 3)
    set(native_deps_jobs 3)
  endif()
endif()
set(native_deps_recipe "${CMAKE_SOURCE_DIR}/scripts/native/build-deps.sh")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${native_deps_recipe}"
             "${CMAKE_SOURCE_DIR}/scripts/native/detourcrowd-keep-corners.patch")

# mallday_native_dep(OUT LIBRARY [recipe options...]): builds LIBRARY (bullet, recast) unless its
# set is cached already and sets OUT to the set's folder; stops the configure with HINT when the
# build fails.
function(mallday_native_dep out library hint)
  execute_process(COMMAND "${native_deps_recipe}" "${MALLDAY_NATIVE_DEPS}" "${native_deps_jobs}" ${library} ${ARGN}
                  OUTPUT_VARIABLE folder OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE built)
  if(NOT built EQUAL 0 OR NOT EXISTS "${folder}/done")
    message(FATAL_ERROR "${library} could not be built from Debian's source (above); ${hint}")
  endif()
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()
