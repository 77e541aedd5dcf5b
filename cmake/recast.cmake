# Recast, Detour and Detour's crowd for the desktop build, as the target mallday_recast. By default
# they are built from Debian's own source package with the crowd patched to keep each agent's
# steering corners while its corridor holds (scripts/native/detourcrowd-keep-corners.patch), made
# once per machine like Bullet (cmake/native_deps.cmake). MALLDAY_SYSTEM_DETOUR=ON takes Debian's
# librecast-dev instead: the same walkers, finding their corners again in every crowd update.
option(MALLDAY_SYSTEM_DETOUR "Use Debian's librecast-dev rather than Recast/Detour built from its source" OFF)
add_library(mallday_recast INTERFACE IMPORTED)
if(MALLDAY_SYSTEM_DETOUR)
  target_include_directories(mallday_recast SYSTEM INTERFACE /usr/include/recastnavigation)
  target_link_libraries(mallday_recast INTERFACE Recast Detour DetourCrowd)
  return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/native_deps.cmake)
mallday_native_dep(recast_deps recast "configure with -DMALLDAY_SYSTEM_DETOUR=ON to use Debian's librecast-dev instead")
set(recast_prefix "${recast_deps}/prefix")
target_include_directories(mallday_recast SYSTEM INTERFACE "${recast_prefix}/include/recastnavigation")
# The crowd before the mesh queries before the mesh building: the order the static libraries need
# each other in.
target_link_libraries(mallday_recast INTERFACE "${recast_prefix}/lib/libDetourCrowd.a"
  "${recast_prefix}/lib/libDetour.a" "${recast_prefix}/lib/libRecast.a")
message(STATUS "Recast/Detour built from Debian's source: ${recast_deps}")
