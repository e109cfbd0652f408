# Writes the service worker with the build's name: a digest of every file it
# caches, so that any change to one of them makes a new worker and cache.
#   cmake -DIN=sw.js -DOUT=.../sw.js -DFILES="a;b;..." -P stamp.cmake
set(digests "")
foreach(file ${FILES})
  file(SHA256 ${file} digest)
  string(APPEND digests ${digest})
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING ${build} 0 16 TOLVANE_BUILD)
configure_file(${IN} ${OUT} @ONLY)
