# The game's icon, drawn at build time from its own art: an SVG composed by
# ComposeIcon.cmake, rasterised by rsvg-convert (package librsvg2-bin).
find_program(GOOGLY_RSVG_CONVERT rsvg-convert REQUIRED)
set(GOOGLY_ICON_ART ${PROJECT_SOURCE_DIR}/assets/art/ball.svg)
set(GOOGLY_ICON_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/ComposeIcon.cmake)

# The icon as SVG at OUT; MASKABLE gives the edge-to-edge one for launchers that crop.
function(googly_icon_svg out)
  cmake_parse_arguments(ARG "MASKABLE" "" "" ${ARGN})
  set(maskable OFF)
  if(ARG_MASKABLE)
    set(maskable ON)
  endif()
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DART=${GOOGLY_ICON_ART} -DOUT=${out} -DMASKABLE=${maskable} -P ${GOOGLY_ICON_SCRIPT}
    DEPENDS ${GOOGLY_ICON_ART} ${GOOGLY_ICON_SCRIPT}
    COMMENT "Composing ${out}")
endfunction()

# SVG rasterised to a SIZE x SIZE PNG at OUT.
function(googly_icon_png svg size out)
  add_custom_command(OUTPUT ${out}
    COMMAND ${GOOGLY_RSVG_CONVERT} -w ${size} -h ${size} -o ${out} ${svg}
    DEPENDS ${svg}
    COMMENT "Drawing ${out}")
endfunction()
