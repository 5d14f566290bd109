# Draws the game's icon as SVG: the googly ball from the game's art on the
# night-blue of its menus. Run as a script:
#   cmake -DART=assets/art/ball.svg -DOUT=icon.svg [-DMASKABLE=ON] -P ComposeIcon.cmake
# The maskable one fills the square edge to edge and keeps the ball inside the
# circle a launcher never crops.
file(READ "${ART}" art)
string(REGEX MATCH "<svg[^>]*>" open_tag "${art}")
if(NOT open_tag)
  message(FATAL_ERROR "${ART}: no <svg> element")
endif()
string(REGEX REPLACE " (width|height|x|y)=\"[^\"]*\"" "" inner_tag "${open_tag}")
if(MASKABLE)
  set(background "<rect width=\"512\" height=\"512\" fill=\"#1E2A44\"/>\n  <circle cx=\"256\" cy=\"256\" r=\"196\" fill=\"#2E7D32\"/>")
  set(place "x=\"96\" y=\"96\" width=\"320\" height=\"320\"")
else()
  set(background "<rect x=\"16\" y=\"16\" width=\"480\" height=\"480\" rx=\"104\" fill=\"#1E2A44\"/>\n  <rect x=\"40\" y=\"40\" width=\"432\" height=\"432\" rx=\"84\" fill=\"#2E7D32\"/>")
  set(place "x=\"72\" y=\"72\" width=\"368\" height=\"368\"")
endif()
string(REPLACE "<svg" "<svg ${place}" inner_tag "${inner_tag}")
string(REPLACE "${open_tag}" "${inner_tag}" placed "${art}")
string(REGEX REPLACE "<\\?xml[^>]*>" "" placed "${placed}")
file(WRITE "${OUT}" "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"0 0 512 512\">\n  ${background}\n  ${placed}\n</svg>\n")
