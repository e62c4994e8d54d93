# Input service: only engine/input/sdl includes SDL; its unit tests build SDL events themselves, so the
# engine test executable gets SDL's headers too (deferred: that target is made after this file runs).
find_package(SDL2 CONFIG REQUIRED)
target_link_libraries(nightward_engine PRIVATE SDL2::SDL2)

function(nightward_input_test_sdl)
  if(TARGET nightward-tests-engine)
    target_link_libraries(nightward-tests-engine PRIVATE SDL2::SDL2)
  endif()
endfunction()
cmake_language(DEFER CALL nightward_input_test_sdl)
