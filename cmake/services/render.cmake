# Window and renderer: SDL2 for the window and its events, epoxy for OpenGL 3.3 core, stb for PNG
# screenshots (libstb already holds the implementations). Imported targets keep their headers SYSTEM.
find_package(SDL2 CONFIG REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(NW_EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(NW_STB REQUIRED IMPORTED_TARGET stb)
target_link_libraries(nightward_engine PRIVATE SDL2::SDL2 PkgConfig::NW_EPOXY PkgConfig::NW_STB ${CMAKE_DL_LIBS})

# Render tests (tests/render) read pixels back from an offscreen GL context; the window's tests post
# SDL events. The suite function is defined after this file is included, hence the deferred call.
function(nightward_render_tests)
  if(NOT TARGET nightward-tests-render)
    nightward_test_suite(nightward-tests-render tests/render)
  endif()
  if(TARGET nightward-tests-render)
    target_link_libraries(nightward-tests-render PRIVATE SDL2::SDL2)
  endif()
endfunction()
cmake_language(DEFER CALL nightward_render_tests)
