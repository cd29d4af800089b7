# Stages the browser game into SITE: the built script and wasm from BUILT, the page shell,
# manifest and icons from SOURCE, and the service worker with this build's cache name (a
# hash of everything it caches, so every change of the game renames the cache).
foreach(_var SOURCE BUILT SITE)
  if(NOT DEFINED ${_var})
    message(FATAL_ERROR "stage_site.cmake needs -D${_var}=...")
  endif()
endforeach()

file(MAKE_DIRECTORY ${SITE}/icons)
file(COPY ${BUILT}/tracery.js ${BUILT}/tracery.wasm DESTINATION ${SITE})
file(COPY ${SOURCE}/index.html ${SOURCE}/manifest.webmanifest DESTINATION ${SITE})

set(_cached ${SITE}/index.html ${SITE}/manifest.webmanifest ${SITE}/tracery.js ${SITE}/tracery.wasm)
foreach(_icon icon-192.png icon-512.png)
  if(EXISTS ${SOURCE}/icons/${_icon})
    file(COPY ${SOURCE}/icons/${_icon} DESTINATION ${SITE}/icons)
    list(APPEND _cached ${SITE}/icons/${_icon})
  else()
    message(WARNING "web/icons/${_icon} is missing: run web/tools/make_icons.mjs")
  endif()
endforeach()

set(_all "")
foreach(_file IN LISTS _cached)
  file(SHA256 ${_file} _hash)
  string(APPEND _all "${_hash}")
endforeach()
string(SHA256 _id "${_all}")
string(SUBSTRING "${_id}" 0 16 TRACERY_BUILD_ID)
configure_file(${SOURCE}/sw.js ${SITE}/sw.js @ONLY)
message(STATUS "web site staged in ${SITE} (build ${TRACERY_BUILD_ID})")
