# The fuzz targets and their seed folders, for the fuzzing build and the corpus replay.
set(MALLDAY_FUZZ_TARGETS scene nav_cache config driver wav)
# Each target with its seed folders: its own corpus (crashes found once are kept there) and the
# project's files of that kind.
set(FUZZ_SEEDS_scene ${CMAKE_CURRENT_LIST_DIR}/corpus/scene ${MALLDAY_ASSETS_DIR}/scenes ${MALLDAY_ASSETS_DIR}/templates)
set(FUZZ_SEEDS_nav_cache ${CMAKE_CURRENT_LIST_DIR}/corpus/nav_cache)
set(FUZZ_SEEDS_config ${CMAKE_CURRENT_LIST_DIR}/corpus/config ${MALLDAY_ASSETS_DIR}/config)
set(FUZZ_SEEDS_driver ${CMAKE_CURRENT_LIST_DIR}/corpus/driver)
set(FUZZ_SEEDS_wav ${CMAKE_CURRENT_LIST_DIR}/corpus/wav ${MALLDAY_ASSETS_DIR}/audio)
