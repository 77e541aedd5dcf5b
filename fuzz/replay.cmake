# Each fuzz target's corpus replayed as an ordinary test of the game's build (gcc, and under the
# sanitizers in build-sanitize/): every seed and every input that once crashed a reader is run
# again on every change. Finding new inputs is scripts/fuzz.sh's job, with clang and libFuzzer.
include(${CMAKE_CURRENT_LIST_DIR}/seeds.cmake)
# All of them at once: cmake --build DIR --target fuzz_replays
add_custom_target(fuzz_replays)
foreach(target ${MALLDAY_FUZZ_TARGETS})
  add_executable(fuzz_replay_${target} ${CMAKE_CURRENT_LIST_DIR}/fuzz_${target}.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/replay_main.cpp)
  target_link_libraries(fuzz_replay_${target} PRIVATE mallday_app mallday_recast)
  set_target_properties(fuzz_replay_${target} PROPERTIES UNITY_BUILD OFF)
  add_dependencies(fuzz_replays fuzz_replay_${target})
  add_test(NAME fuzz_replay.${target} COMMAND fuzz_replay_${target} ${FUZZ_SEEDS_${target}})
endforeach()
