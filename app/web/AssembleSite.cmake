# Puts the built game into the site folder under names taken from their
# content, so a browser never holds a googly.js of one build beside a
# googly.data of another, and writes the service worker that caches exactly
# this set. Run as a script with BUNDLE (emscripten's output), SITE, PAGE,
# PAGE_SCRIPT, MANIFEST, REGISTER, WORKER (the service worker template),
# BROTLI and GZIP (the compressors).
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

file(GLOB_RECURSE stale "${SITE}/*.gz" "${SITE}/*.br")
file(GLOB stale_game "${SITE}/googly.*.js" "${SITE}/googly.*.wasm" "${SITE}/googly.*.data" "${SITE}/googly.js"
     "${SITE}/googly.wasm" "${SITE}/googly.data" "${SITE}/page.*.js")
list(APPEND stale ${stale_game})
if(stale)
  file(REMOVE ${stale})
endif()
file(WRITE "${SITE}/${loader_name}" "${loader}")
file(COPY_FILE "${BUNDLE}/googly.wasm" "${SITE}/${wasm_name}")
file(COPY_FILE "${BUNDLE}/googly.data" "${SITE}/${data_name}")

file(SHA256 "${PAGE_SCRIPT}" page_script_sum)
string(SUBSTRING "${page_script_sum}" 0 16 page_script_sum)
set(page_script_name "page.${page_script_sum}.js")
file(COPY_FILE "${PAGE_SCRIPT}" "${SITE}/${page_script_name}")

file(READ "${PAGE}" page)
file(SIZE "${BUNDLE}/googly.wasm" wasm_bytes)
file(SIZE "${BUNDLE}/googly.data" data_bytes)
replace_once(page "\"googly.js\"" "\"${loader_name}\"" "index.html")
replace_once(page "\"googly.wasm\"" "\"${wasm_name}\"" "index.html")
replace_once(page "\"googly.data\"" "\"${data_name}\"" "index.html")
replace_once(page "\"page.js\"" "\"${page_script_name}\"" "index.html")
replace_once(page "@WASM_BYTES@" "${wasm_bytes}" "index.html")
replace_once(page "@DATA_BYTES@" "${data_bytes}" "index.html")
file(WRITE "${SITE}/index.html" "${page}")
file(COPY_FILE "${MANIFEST}" "${SITE}/manifest.webmanifest")
file(COPY_FILE "${REGISTER}" "${SITE}/sw-register.js")

# The version is the content of every file the worker keeps.
file(GLOB icons RELATIVE "${SITE}" "${SITE}/icons/*")
list(SORT icons)
set(kept index.html manifest.webmanifest sw-register.js ${page_script_name} ${loader_name} ${wasm_name} ${data_name} ${icons})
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

# Every file that shrinks gets its .br and .gz beside it, for a server to send
# to a browser that takes them (PNGs are compressed already).
file(GLOB_RECURSE served "${SITE}/*")
foreach(f ${served})
  if(f MATCHES "\\.(png|br|gz)$")
    continue()
  endif()
  # Written fresh, so each copy is newer than its file: a server takes an
  # older copy for one left behind by an edit.
  execute_process(COMMAND "${BROTLI}" -Z -c "${f}" OUTPUT_FILE "${f}.br" RESULT_VARIABLE brotli_failed)
  execute_process(COMMAND "${GZIP}" -9 -n -c "${f}" OUTPUT_FILE "${f}.gz" RESULT_VARIABLE gzip_failed)
  if(brotli_failed OR gzip_failed)
    message(FATAL_ERROR "cannot compress ${f}")
  endif()
  file(SIZE "${f}" plain_bytes)
  foreach(packed "${f}.br" "${f}.gz")
    file(SIZE "${packed}" packed_bytes)
    if(NOT packed_bytes LESS plain_bytes)
      file(REMOVE "${packed}")
    endif()
  endforeach()
endforeach()
