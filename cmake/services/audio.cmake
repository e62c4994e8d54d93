# Audio service: SDL2 for the sound device. Only engine/audio/sdl/SdlAudioDevice.cpp includes SDL.
find_package(SDL2 CONFIG REQUIRED)
target_link_libraries(nightward_engine PRIVATE SDL2::SDL2)

# Without a sound card ALSA prints its own errors to stderr while SDL probes it; the device backend
# silences them for the moment it opens (ALSA's headers come with SDL2's development package).
find_package(ALSA QUIET)
if(ALSA_FOUND)
  target_link_libraries(nightward_engine PRIVATE ALSA::ALSA)
  set_property(SOURCE ${CMAKE_SOURCE_DIR}/engine/audio/sdl/SdlAudioDevice.cpp APPEND PROPERTY
               COMPILE_DEFINITIONS NIGHTWARD_QUIET_ALSA=1)
endif()
