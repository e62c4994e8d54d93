# Platform services: the preferences store on SQLite.
find_package(SQLite3 REQUIRED)
target_link_libraries(nightward_engine PRIVATE SQLite::SQLite3)

