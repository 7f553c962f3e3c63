# The web build (emscripten; scripts/web-build.sh drives it). The libraries come
# from the script's prefix as static CMake packages named *-static; the game's
# own CMake files name them without the suffix.
foreach(lib SDL2_ttf SDL2_mixer SDL2_image)
  if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()

# Error paths of our code (a corrupt save, a broken level document) throw and catch.
# Timed sequences hand over from one coroutine to the next by a tail call
# (WebAssembly tail calls: Chrome 112, Firefox 121, Safari 18.2 and later).
# libc++ 14 has the coroutine names in std::experimental only (platform/StdCoroutine.h).
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
# The page's first load has a size budget (under 3 MB gzip): the game's code is built for size (-Os,
# 78 KB gzip less wasm than -O3; the pictures are drawn by SDL's accelerated renderer, WebGL, there).
string(REPLACE "-O3" "-Os" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")
string(REPLACE "-O3" "-Os" CMAKE_C_FLAGS_RELEASE "${CMAKE_C_FLAGS_RELEASE}")
add_link_options(-fexceptions -mtail-call)

# hexpop_web_page(TARGET): the game program as hexpop.html/.js/.wasm/.data.
function(hexpop_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  # The fonts cut down by web-build.sh (HEXPOP_WEB_FONTS) stand in for the shipped ones.
  set(webFonts "")
  if(HEXPOP_WEB_FONTS)
    file(GLOB fonts "${HEXPOP_WEB_FONTS}/*.ttf")
    list(APPEND webFonts "--exclude-file=*/Fonts/*.ttf")
    foreach(font ${fonts})
      get_filename_component(fontName ${font} NAME)
      # SHELL: keeps CMake from folding the repeated option into one.
      list(APPEND webFonts "SHELL:--preload-file ${font}@/content/Fonts/${fontName}")
    endforeach()
  endif()
  set(web "${CMAKE_SOURCE_DIR}/web")
  target_link_options(${target} PRIVATE
    -O2
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sEXIT_RUNTIME=0
    -sMINIFY_HTML=0
    -lidbfs.js
    # What emscripten's own SDL2 port adds at link time (SDL's audio code needs
    # autoResumeAudioContext); an @file, because a literal '$' does not survive
    # CMake, Ninja and the shell.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/sdl2-js-funcs.txt
    --shell-file ${web}/shell.html
    # The content as /content, without its READMEs and without the music and
    # the level map's pieces, which come in a second download (music.data) once
    # the game runs, so that the first load stays small (until a piece has
    # arrived, the map shows its ground colour there).
    --preload-file ${CMAKE_SOURCE_DIR}/content@/content
    "--exclude-file=*README.md"
    "--exclude-file=*/Sounds/Music*"
    "--exclude-file=*/Pictures/map_piece_*"
    ${webFonts})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${web}/shell.html;${web}/sdl2-js-funcs.txt")

  file(GLOB music CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/content/Sounds/Music*")
  file(GLOB mapPieces CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/content/Pictures/map_piece_*.png")
  set(mapPieceArgs "")
  foreach(piece ${mapPieces})
    get_filename_component(pieceName ${piece} NAME)
    list(APPEND mapPieceArgs "${piece}@/content/Pictures/${pieceName}")
  endforeach()
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/music.data ${CMAKE_BINARY_DIR}/music.js
    COMMAND python3 ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py ${CMAKE_BINARY_DIR}/music.data
            --preload ${CMAKE_SOURCE_DIR}/content/Sounds@/content/Sounds ${mapPieceArgs}
            --exclude "*/Sfx*" "*README.md"
            --js-output=${CMAKE_BINARY_DIR}/music.js
    DEPENDS ${music} ${mapPieces}
    COMMENT "Packing the music for the web page")
  add_custom_target(${target}_music ALL DEPENDS ${CMAKE_BINARY_DIR}/music.data ${CMAKE_BINARY_DIR}/music.js)
endfunction()
