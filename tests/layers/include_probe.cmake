# Compiles `#include "HEADER"` (syntax only) with the include folders listed
# in the file INCLUDES, in a folder of its own under TMPDIR, and checks that
# it compiles or, for EXPECT=fails, that it fails because HEADER is not
# found.
file(READ ${INCLUDES} dirs)
set(flags)
foreach(dir ${dirs})
  list(APPEND flags -I${dir})
endforeach()

set(tmp $ENV{TMPDIR})
if(NOT tmp)
  set(tmp /tmp)
endif()
# Named after the build tree and the header as well as at random: suites of
# several trees may run at once.
string(SHA1 tree ${INCLUDES})
string(MAKE_C_IDENTIFIER ${HEADER} header_name)
string(SUBSTRING ${tree} 0 12 tree)
string(RANDOM LENGTH 8 suffix)
set(work ${tmp}/tolvane_include_probe_${tree}_${header_name}_${suffix})
file(MAKE_DIRECTORY ${work})
file(WRITE ${work}/probe.cpp "#include \"${HEADER}\"\n")
execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only ${flags} probe.cpp
  WORKING_DIRECTORY ${work} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE ${work})

if(EXPECT STREQUAL "compiles")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "#include \"${HEADER}\" should compile with ${flags}:\n${err}")
  endif()
elseif(status EQUAL 0)
  message(FATAL_ERROR "#include \"${HEADER}\" compiled with ${flags}: it should not be reachable")
elseif(NOT err MATCHES "No such file or directory|file not found")
  message(FATAL_ERROR "#include \"${HEADER}\" failed, but not for want of the header:\n${err}")
endif()
