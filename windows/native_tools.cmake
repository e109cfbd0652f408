# The build-time programs (font rasterizer, resource compiler, picture
# drawer, help compiler, icon renderer) run on the build machine: a build
# for Windows takes them, as imported programs under their usual names,
# from a native build of the same tree (the Makefile's `windows` target
# builds them there first).
if(NOT TOLVANE_NATIVE_BUILD)
  message(FATAL_ERROR "set TOLVANE_NATIVE_BUILD to a native build folder that has built the tools")
endif()
get_filename_component(TOLVANE_NATIVE_BUILD ${TOLVANE_NATIVE_BUILD} ABSOLUTE)
foreach(tool fontgen rc picdraw hlpc)
  add_executable(tolvane_${tool} IMPORTED GLOBAL)
  set_target_properties(tolvane_${tool} PROPERTIES IMPORTED_LOCATION ${TOLVANE_NATIVE_BUILD}/tools/${tool}/tolvane_${tool})
endforeach()
add_executable(tolvane_icon_render IMPORTED GLOBAL)
set_target_properties(tolvane_icon_render PROPERTIES IMPORTED_LOCATION
                      ${TOLVANE_NATIVE_BUILD}/packaging/tolvane_icon_render)
