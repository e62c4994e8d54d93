# Physics service: Bullet behind engine/physics. CMake's own finder, since the CONFIG file Bullet
# ships has broken paths on Debian. System includes, so Bullet's warnings do not fail our build.
find_package(Bullet REQUIRED MODULE)
target_include_directories(nightward_engine SYSTEM PRIVATE ${BULLET_INCLUDE_DIRS})
target_link_libraries(nightward_engine PRIVATE ${BULLET_LIBRARIES})
