# The libFuzzer targets: one program per tests/fuzz/<Name>Fuzz.cpp, named nightward-fuzz-<name>
# ("FloorPlanFuzz.cpp" gives nightward-fuzz-floor-plan); the target nightward-fuzz builds them all.
# The libraries are already built for coverage under the sanitizers; only these link libFuzzer's driver.
file(GLOB NIGHTWARD_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*Fuzz.cpp)
add_custom_target(nightward-fuzz)
foreach(source ${NIGHTWARD_FUZZ_SOURCES})
  get_filename_component(stem ${source} NAME_WE)
  string(REGEX REPLACE "Fuzz$" "" stem ${stem})
  string(REGEX REPLACE "([a-z0-9])([A-Z])" "\\1-\\2" name ${stem})
  string(TOLOWER ${name} name)
  add_executable(nightward-fuzz-${name} ${source})
  target_link_libraries(nightward-fuzz-${name} PRIVATE nightward_game nightward_levelviewer)
  target_compile_definitions(nightward-fuzz-${name} PRIVATE NIGHTWARD_FUZZ_TARGET
                                                            NIGHTWARD_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
  target_link_options(nightward-fuzz-${name} PRIVATE -fsanitize=fuzzer)
  nightward_warnings(nightward-fuzz-${name})
  add_dependencies(nightward-fuzz nightward-fuzz-${name})
endforeach()

# The floor textures are generated from fixed recipes, the same for every input: coverage there only
# slows each first build down (the pixel loops' comparisons dominate it).
set_source_files_properties(${CMAKE_SOURCE_DIR}/engine/render/TextureGenerator.cpp PROPERTIES COMPILE_OPTIONS
                            -fno-sanitize=fuzzer-no-link)
