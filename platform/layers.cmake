# The platform's libraries, one per layer, each depending only on the layers
# below it: kernel, gdi, user, then bwcc and help, with the run over them all.
# A layer offers the layers above only what lies in its include/ folder; the
# headers beside its sources are its own. Used by the native build and by the
# browser's, given the generated sources in TOLVANE_FONT_DATA and
# TOLVANE_GUIDE_CPP.
set(tolvane_platform_dir ${CMAKE_CURRENT_LIST_DIR})

# A platform layer: its sources, its public include/ folder, its private
# folder and the layers it stands on.
function(tolvane_platform_layer name dir)
  cmake_parse_arguments(PARSE_ARGV 2 layer "" "" "SOURCES;LINKS")
  set(sources)
  foreach(source ${layer_SOURCES})
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${tolvane_platform_dir})
    list(APPEND sources ${source})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${tolvane_platform_dir}/${dir}/include
                             PRIVATE ${tolvane_platform_dir}/${dir})
  target_link_libraries(${name} PUBLIC tolvane_win16 ${layer_LINKS})
endfunction()

# The Win16 API header, alone in its folder: all the program may see of the
# platform.
add_library(tolvane_win16 INTERFACE)
target_include_directories(tolvane_win16 INTERFACE ${tolvane_platform_dir}/api)

tolvane_platform_layer(tolvane_kernel kernel SOURCES
  kernel/current_state.cpp
  kernel/handles.cpp
  kernel/module.cpp
  kernel/resource.cpp)

# The fonts: the glyph tables made at build time and the code that reads
# them. GDI's, in a library of their own that the font tests link alone.
tolvane_platform_layer(tolvane_fonts gdi SOURCES gdi/font.cpp ${TOLVANE_FONT_DATA})

tolvane_platform_layer(tolvane_gdi gdi LINKS tolvane_kernel tolvane_fonts SOURCES
  gdi/api.cpp
  gdi/damage.cpp
  gdi/dc.cpp
  gdi/dib.cpp
  gdi/dib_api.cpp
  gdi/framebuffer.cpp
  gdi/objects.cpp
  gdi/painter.cpp
  gdi/palette.cpp
  gdi/raster.cpp)
# The pixel loops (fills, text, blits, picture rows) are built with the
# vectorizer in every build type: they are most of what a repaint costs.
set_source_files_properties(${tolvane_platform_dir}/gdi/raster.cpp ${tolvane_platform_dir}/gdi/dib.cpp
                            PROPERTIES COMPILE_OPTIONS -O3)

tolvane_platform_layer(tolvane_user user LINKS tolvane_gdi tolvane_kernel SOURCES
  user/controls/button.cpp
  user/controls/control_proc.cpp
  user/controls/edit.cpp
  user/controls/edit_text.cpp
  user/controls/label.cpp
  user/controls/listbox.cpp
  user/controls/press.cpp
  user/controls/scrollbar.cpp
  user/controls/static.cpp
  user/dialogs/dialog.cpp
  user/dialogs/dialog_keys.cpp
  user/dialogs/dialog_template.cpp
  user/look/classic_look.cpp
  user/look/draw.cpp
  user/look/draw_text.cpp
  user/menus/menu.cpp
  user/menus/menu_template.cpp
  user/windows/clipboard.cpp
  user/windows/defwindow.cpp
  user/windows/desktop.cpp
  user/windows/focus.cpp
  user/windows/icon.cpp
  user/windows/input.cpp
  user/windows/message.cpp
  user/windows/nonclient.cpp
  user/windows/paint.cpp
  user/windows/system.cpp
  user/windows/window.cpp
  user/windows/window_api.cpp)

tolvane_platform_layer(tolvane_bwcc bwcc LINKS tolvane_user tolvane_gdi SOURCES
  bwcc/bor_radio.cpp
  bwcc/bor_shade.cpp
  bwcc/bor_static.cpp
  bwcc/bwcc.cpp)

# The help file format (reader, writer, text markup), shared by the help
# compiler and the engine; the engine's document model (layout, history and
# its own guide to using help); and the help window over them.
tolvane_platform_layer(tolvane_help_format help SOURCES help/help_file.cpp)
tolvane_platform_layer(tolvane_help_model help LINKS tolvane_help_format SOURCES
  help/help_layout.cpp
  help/help_history.cpp
  ${TOLVANE_GUIDE_CPP})
tolvane_platform_layer(tolvane_help help LINKS tolvane_help_model tolvane_user tolvane_gdi tolvane_kernel tolvane_base
  SOURCES
  help/help_load.cpp
  help/help_paint.cpp
  help/winhelp.cpp)

# One run of a program over every layer, the State it holds, and what the
# dump reads of it. Of the platform's libraries it alone sees the layers' own
# headers.
add_library(tolvane_platform STATIC
  ${tolvane_platform_dir}/inspect.cpp
  ${tolvane_platform_dir}/run.cpp
  ${tolvane_platform_dir}/state.cpp)
# The layers' own headers by their paths from the tree's root (USER's rooms
# include each other from its folder).
set(tolvane_platform_insides ${tolvane_platform_dir}/.. ${tolvane_platform_dir}/user)
target_include_directories(tolvane_platform PUBLIC ${tolvane_platform_dir}/include
                           PRIVATE ${tolvane_platform_insides})
target_link_libraries(tolvane_platform PUBLIC tolvane_bwcc tolvane_help tolvane_user tolvane_gdi tolvane_kernel)

# The same insides for the platform's tests and benchmarks, which look in.
add_library(tolvane_platform_internals INTERFACE)
target_include_directories(tolvane_platform_internals INTERFACE ${tolvane_platform_insides})
target_link_libraries(tolvane_platform_internals INTERFACE tolvane_platform)
