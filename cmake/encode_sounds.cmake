# Encodes the generator's WAV clips (WAV_DIR) as the Ogg Vorbis files the game ships (OUT_DIR),
# the same bytes on every run: a fixed stream serial and quality.
#   cmake -DOGGENC=/usr/bin/oggenc -DWAV_DIR=... -DOUT_DIR=... -P cmake/encode_sounds.cmake
if(NOT OGGENC)
  message(FATAL_ERROR "encoding the sounds needs oggenc (Debian's vorbis-tools)")
endif()
file(GLOB clips "${WAV_DIR}/*.wav")
if(NOT clips)
  message(FATAL_ERROR "no WAV clips in ${WAV_DIR}")
endif()
foreach(clip IN LISTS clips)
  get_filename_component(stem "${clip}" NAME_WE)
  # Quality 3 (about 48 kbit/s for these 22 kHz mono clips): a seventh of the WAV's size, and
  # music loops that still join without a click.
  execute_process(COMMAND "${OGGENC}" --quiet --quality 3 --serial 1 --output "${OUT_DIR}/${stem}.ogg" "${clip}"
                  RESULT_VARIABLE encoded)
  if(NOT encoded EQUAL 0)
    message(FATAL_ERROR "oggenc could not encode ${clip}")
  endif()
endforeach()
