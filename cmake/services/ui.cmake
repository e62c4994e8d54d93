# Interface toolkit: Dear ImGui's draw lists and font atlas (libimgui.a, whose pkg-config file also
# pulls in stb). Its headers live in /usr/include/imgui; they stay SYSTEM and private to the engine.
find_package(PkgConfig REQUIRED)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
target_include_directories(nightward_engine SYSTEM PRIVATE /usr/include/imgui /usr/include/imgui/backends)
target_link_libraries(nightward_engine PRIVATE PkgConfig::IMGUI)
# engine/ui/gl draws the lists with OpenGL through epoxy, as the renderer does.
pkg_check_modules(NW_UI_EPOXY REQUIRED IMPORTED_TARGET epoxy)
target_link_libraries(nightward_engine PRIVATE PkgConfig::NW_UI_EPOXY)
