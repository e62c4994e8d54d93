# Platform services: the preferences store on SQLite, and the save-store stress tool.
find_package(SQLite3 REQUIRED)
target_link_libraries(nightward_engine PRIVATE SQLite::SQLite3)

file(GLOB NIGHTWARD_SAVESTRESS_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/savestress/*.cpp)
add_executable(nightward-savestress ${NIGHTWARD_SAVESTRESS_SOURCES})
target_link_libraries(nightward-savestress PRIVATE nightward_game)
nightward_warnings(nightward-savestress)
