# Writes the AppStream metainfo from its template, with the version and,
# where the project's pages are published, their address (HOMEPAGE) and the
# README's screenshots (SCREENSHOTS, the address of a folder holding the
# files of docs/images/). Left empty, each is left out: the metainfo gives
# no address that leads nowhere.
#   cmake -DIN=metainfo.xml -DOUT=... -DVERSION=1.0 [-DHOMEPAGE=URL] [-DSCREENSHOTS=URL] -P metainfo.cmake
set(links "")
if(HOMEPAGE)
  string(APPEND links "  <url type=\"homepage\">${HOMEPAGE}</url>\n")
endif()
if(SCREENSHOTS)
  string(REGEX REPLACE "/$" "" SCREENSHOTS "${SCREENSHOTS}")
  set(shots
      "main-screen.png|The main screen, with its calculators"
      "power-result.png|The Power Converter's result"
      "vfo-result.png|A VFO designed by the Universal VFO"
      "help-window.png|The help window")
  string(APPEND links "  <screenshots>\n")
  set(kind " type=\"default\"")
  foreach(shot ${shots})
    string(REPLACE "|" ";" parts "${shot}")
    list(GET parts 0 file)
    list(GET parts 1 caption)
    string(APPEND links "    <screenshot${kind}>\n      <caption>${caption}</caption>\n"
           "      <image type=\"source\">${SCREENSHOTS}/${file}</image>\n    </screenshot>\n")
    set(kind "")
  endforeach()
  string(APPEND links "  </screenshots>\n")
endif()
set(PROJECT_VERSION ${VERSION})
set(TOLVANE_METAINFO_LINKS "${links}")
configure_file(${IN} ${OUT} @ONLY)
