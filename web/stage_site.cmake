# Stages the browser game into SITE: the built script and wasm from BUILT, the page shell,
# manifest and icons from SOURCE, the page and the service worker carrying this build's id (a
# hash of everything the site is made of, so every change of the game gives a new id, a new
# cache name and a new page), and the gzip files a server sends for the page, script and wasm.
# SALT, when given, is hashed in too: the browser test stages one build as two different deploys.
cmake_minimum_required(VERSION 3.25)  # a script's own policies: @VAR@ is plain text here
foreach(_var SOURCE BUILT SITE)
  if(NOT DEFINED ${_var})
    message(FATAL_ERROR "stage_site.cmake needs -D${_var}=...")
  endif()
endforeach()

file(MAKE_DIRECTORY ${SITE}/icons)
file(COPY ${BUILT}/tracery.js ${BUILT}/tracery.wasm DESTINATION ${SITE})
file(COPY ${SOURCE}/manifest.webmanifest DESTINATION ${SITE})

set(_inputs ${SOURCE}/index.html ${SOURCE}/sw.js ${SOURCE}/manifest.webmanifest ${BUILT}/tracery.js ${BUILT}/tracery.wasm)
foreach(_icon icon-192.png icon-512.png)
  if(EXISTS ${SOURCE}/icons/${_icon})
    file(COPY ${SOURCE}/icons/${_icon} DESTINATION ${SITE}/icons)
    list(APPEND _inputs ${SOURCE}/icons/${_icon})
  else()
    message(WARNING "web/icons/${_icon} is missing: run web/tools/make_icons.mjs")
  endif()
endforeach()

set(_all "${SALT}")
foreach(_file IN LISTS _inputs)
  file(SHA256 ${_file} _hash)
  string(APPEND _all "${_hash}")
endforeach()
string(SHA256 _id "${_all}")
string(SUBSTRING "${_id}" 0 16 TRACERY_BUILD_ID)

# The id goes in by its token only (the page's own CSS has @-rules that configure_file must not touch).
foreach(_file index.html sw.js)
  file(READ ${SOURCE}/${_file} _text)
  string(REPLACE "@TRACERY_BUILD_ID@" "${TRACERY_BUILD_ID}" _text "${_text}")
  file(WRITE ${SITE}/${_file} "${_text}")
endforeach()

# Beside each file a first load fetches, the same file gzip-compressed as small as the format
# allows (zopfli), for a server to send as it is (Content-Encoding: gzip) to a browser that
# accepts gzip: `./tracery web` and the browser tests serve them so, as nginx's gzip_static does.
find_program(_zopfli zopfli)
if(NOT _zopfli)
  message(FATAL_ERROR "zopfli is missing (Debian package zopfli): it writes the site's .gz files")
endif()
foreach(_file index.html tracery.js tracery.wasm)
  file(REMOVE ${SITE}/${_file}.gz)
  execute_process(COMMAND ${_zopfli} --gzip ${SITE}/${_file} RESULT_VARIABLE _failed)
  if(_failed OR NOT EXISTS ${SITE}/${_file}.gz)
    message(FATAL_ERROR "zopfli could not compress ${SITE}/${_file}")
  endif()
endforeach()
message(STATUS "web site staged in ${SITE} (build ${TRACERY_BUILD_ID})")
