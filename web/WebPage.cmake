# The page: index.html, the game's script and WebAssembly, and its data (the assets and the
# game's font files), with the manifest, icons and the service worker that keeps it offline.
set(UA_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
add_executable(undead-avenue-web ${UA_ROOT}/app/web/WebMain.cpp)
target_compile_options(undead-avenue-web PRIVATE ${UA_WARNINGS})
target_link_libraries(undead-avenue-web PRIVATE ua_app)
set_target_properties(undead-avenue-web PROPERTIES OUTPUT_NAME index SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${UA_PAGE_DIR})
set(UA_PAGE_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(UA_PAGE_EXPORTS _main _malloc _free _ua_summary _ua_player _ua_input _ua_frame_times _ua_fetch_arrived
  _ua_fetch_worth_decoding)
list(JOIN UA_PAGE_EXPORTS "," UA_PAGE_EXPORT_LIST)
set(UA_PAGE_LINK
  -sUSE_WEBGL2=1 -sFULL_ES3=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=4194304
  -sENVIRONMENT=web -sEXIT_RUNTIME=0
  -sEXPORTED_FUNCTIONS=${UA_PAGE_EXPORT_LIST}
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,lengthBytesUTF8
  -lopenal -lidbfs.js
  --pre-js ${UA_ROOT}/web/pre.js
  "SHELL:--preload-file ${UA_ROOT}/assets@/assets")
foreach(font IN LISTS UA_PAGE_FONTS)
  list(APPEND UA_PAGE_LINK "SHELL:--preload-file ${font}@${font}")
endforeach()
target_link_options(undead-avenue-web PRIVATE ${UA_PAGE_LINK})
set_property(TARGET undead-avenue-web APPEND PROPERTY LINK_DEPENDS ${UA_ROOT}/web/pre.js)

# The page's own files beside the game, and the service worker that keeps them all for offline
# play, its cache named after their build.
set(UA_PAGE_FILES)
file(GLOB UA_PAGE_ICONS CONFIGURE_DEPENDS ${UA_ROOT}/web/icons/*.png)
foreach(source ${UA_ROOT}/web/index.html ${UA_ROOT}/web/manifest.webmanifest ${UA_PAGE_ICONS})
  file(RELATIVE_PATH name ${UA_ROOT}/web ${source})
  get_filename_component(folder ${UA_PAGE_DIR}/${name} DIRECTORY)
  add_custom_command(OUTPUT ${UA_PAGE_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${UA_PAGE_DIR}/${name}
    DEPENDS ${source} VERBATIM)
  list(APPEND UA_PAGE_FILES ${UA_PAGE_DIR}/${name})
endforeach()
add_custom_command(OUTPUT ${UA_PAGE_DIR}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${UA_ROOT}/web/sw.js -DPAGE=${UA_PAGE_DIR}
          -P ${UA_ROOT}/web/StampWorker.cmake
  DEPENDS undead-avenue-web ${UA_ROOT}/web/sw.js ${UA_ROOT}/web/StampWorker.cmake ${UA_PAGE_FILES}
  VERBATIM)
add_custom_target(undead-avenue-page ALL DEPENDS ${UA_PAGE_DIR}/sw.js ${UA_PAGE_FILES})
