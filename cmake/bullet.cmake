# Bullet for the desktop build, as the target mallday_bullet. By default it is Bullet built from
# Debian's own source package with its task scheduler (scripts/native/build-deps.sh), so the
# physics shares its islands out to threads; it is made once per machine into a cache outside the
# checkout and shared by every build folder. MALLDAY_SYSTEM_BULLET=ON takes Debian's
# libbullet-dev instead (one thread; the physics behaves the same). MALLDAY_BULLET_SSE=ON builds
# it with SSE and the SIMD solver: no faster on x86-64 (the plain build already does its maths in
# SSE registers), and its other rounding changes where a car's springs settle, so it stays off.
option(MALLDAY_SYSTEM_BULLET "Use Debian's libbullet-dev rather than Bullet built from its source with threads" OFF)
option(MALLDAY_BULLET_SSE "Build Bullet from its source with SSE and the SIMD constraint solver" OFF)
if(MALLDAY_SYSTEM_BULLET)
  pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
  add_library(mallday_bullet INTERFACE IMPORTED)
  target_link_libraries(mallday_bullet INTERFACE PkgConfig::BULLET)
  return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/native_deps.cmake)
set(bullet_simd "")
if(MALLDAY_BULLET_SSE)
  set(bullet_simd sse)
endif()
mallday_native_dep(bullet_deps bullet "configure with -DMALLDAY_SYSTEM_BULLET=ON to use Debian's libbullet-dev instead"
                   ${bullet_simd})
set(bullet_prefix "${bullet_deps}/prefix")
add_library(mallday_bullet INTERFACE IMPORTED)
target_include_directories(mallday_bullet SYSTEM INTERFACE "${bullet_prefix}/include/bullet")
# Dynamics before collision before maths: the order the static libraries need each other in.
target_link_libraries(mallday_bullet INTERFACE "${bullet_prefix}/lib/libBulletDynamics.a"
  "${bullet_prefix}/lib/libBulletCollision.a" "${bullet_prefix}/lib/libLinearMath.a" Threads::Threads)
file(STRINGS "${bullet_prefix}/definitions.txt" bullet_definitions)
target_compile_definitions(mallday_bullet INTERFACE ${bullet_definitions})
message(STATUS "Bullet built from Debian's source: ${bullet_deps}")
