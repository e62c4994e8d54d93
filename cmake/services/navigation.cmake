# Recast/Detour ship no CMake or pkg-config files; headers and libraries are found by name.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib DetourTileCache DetourCrowd Detour Recast)
  find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
  list(APPEND RECAST_LIBRARIES ${RECAST_${lib}_LIBRARY})
endforeach()

# Only the navigation backend includes these; SYSTEM keeps their warnings out of -Werror.
target_include_directories(nightward_engine SYSTEM PRIVATE ${RECAST_INCLUDE_DIR})
target_link_libraries(nightward_engine PRIVATE ${RECAST_LIBRARIES})
