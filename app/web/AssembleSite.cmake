# Puts the built game into the site folder under names taken from their
# content, so a browser never holds a googly.js of one build beside a
# googly.data of another, and writes the service worker that caches exactly
# this set. Run as a script with BUNDLE (emscripten's output), SITE, PAGE,
# MANIFEST, REGISTER and WORKER (the service worker template).
function(hash_name file ext out)
  file(SHA256 "${file}" sum)
  string(SUBSTRING "${sum}" 0 16 sum)
  set(${out} "googly.${sum}.${ext}" PARENT_SCOPE)
endfunction()

# Each name must be found exactly once in the text, or the build stops:
# a loader that named its files differently would otherwise go unnoticed.
function(replace_once text_var from to what)
  string(FIND "${${text_var}}" "${from}" first)
  string(FIND "${${text_var}}" "${from}" last REVERSE)
  if(first EQUAL -1 OR NOT first EQUAL last)
    message(FATAL_ERROR "${what}: expected ${from} exactly once")
  endif()
  string(REPLACE "${from}" "${to}" replaced "${${text_var}}")
  set(${text_var} "${replaced}" PARENT_SCOPE)
endfunction()

hash_name("${BUNDLE}/googly.wasm" wasm wasm_name)
hash_name("${BUNDLE}/googly.data" data data_name)
file(READ "${BUNDLE}/googly.js" loader)
replace_once(loader "\"googly.wasm\"" "\"${wasm_name}\"" "googly.js")
replace_once(loader "\"googly.data\"" "\"${data_name}\"" "googly.js")
string(SHA256 loader_sum "${loader}")
string(SUBSTRING "${loader_sum}" 0 16 loader_sum)
set(loader_name "googly.${loader_sum}.js")

file(GLOB stale "${SITE}/googly.*.js" "${SITE}/googly.*.wasm" "${SITE}/googly.*.data" "${SITE}/googly.js"
     "${SITE}/googly.wasm" "${SITE}/googly.data")
if(stale)
  file(REMOVE ${stale})
endif()
file(WRITE "${SITE}/${loader_name}" "${loader}")
file(COPY_FILE "${BUNDLE}/googly.wasm" "${SITE}/${wasm_name}")
file(COPY_FILE "${BUNDLE}/googly.data" "${SITE}/${data_name}")

file(READ "${PAGE}" page)
replace_once(page "'googly.js'" "'${loader_name}'" "index.html")
file(WRITE "${SITE}/index.html" "${page}")
file(COPY_FILE "${MANIFEST}" "${SITE}/manifest.webmanifest")
file(COPY_FILE "${REGISTER}" "${SITE}/sw-register.js")

# The version is the content of every file the worker keeps.
file(GLOB icons RELATIVE "${SITE}" "${SITE}/icons/*")
list(SORT icons)
set(kept index.html manifest.webmanifest sw-register.js ${loader_name} ${wasm_name} ${data_name} ${icons})
set(all_sums "")
set(quoted "")
foreach(f ${kept})
  file(SHA256 "${SITE}/${f}" sum)
  string(APPEND all_sums "${sum} ${f}\n")
  list(APPEND quoted "'${f}'")
endforeach()
string(SHA256 GOOGLY_SITE_VERSION "${all_sums}")
string(SUBSTRING "${GOOGLY_SITE_VERSION}" 0 16 GOOGLY_SITE_VERSION)
list(JOIN quoted ", " GOOGLY_SITE_FILES)
configure_file("${WORKER}" "${SITE}/sw.js" @ONLY)
