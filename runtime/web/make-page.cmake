# Writes one program's page and the files beside it: NAME.html (the window's markup), NAME.css (the
# page style sheet and the window's own rules), NAME.js (the program, its wasm inside as bytes) and
# NAME.svg (the page's icon). Nothing inline: a strict host policy refuses inline script and style.
function(run_markup out)
    execute_process(COMMAND ${NODE} ${MARKUP_JS} ${ARGN} OUTPUT_VARIABLE text RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0 OR text STREQUAL "")
        message(FATAL_ERROR "${MARKUP_JS} ${ARGN} wrote nothing (${rc})")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()
run_markup(MARKUP)
if(NOT MARKUP MATCHES "^(<div class=\"app\"[^>]*>)?<section")
    message(FATAL_ERROR "${MARKUP_JS} did not write a window")
endif()
run_markup(FORM_CSS css)
string(STRIP "${MARKUP}" MARKUP)
string(REGEX MATCH "data-caption=\"([^\"]*)\"" _ "${MARKUP}")
set(CAPTION "${CMAKE_MATCH_1}")
include(${WEB}/policy.cmake)

file(READ ${WEB}/page.css CSS)
# The style sheet as the browser needs it: no comments, no indentation or line breaks.
string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" CSS "${CSS}")
string(REGEX REPLACE "[ \t\r\n]+" " " CSS "${CSS}")
string(REGEX REPLACE " ?([{};,>]) ?" "\\1" CSS "${CSS}")
file(WRITE ${SITE}/${NAME}.css "${CSS}\n${FORM_CSS}")
# The wasm as linked, optimised once more for size now that ASYNCIFY's instrumentation is in: its
# control flow flattened and rebuilt, then -Oz twice (about 0.6 KB a page, compressed).
set(FINAL_WASM ${WASM}.final)
execute_process(COMMAND ${WASM_OPT} ${WASM} --flatten --rereloop -Oz -Oz -o ${FINAL_WASM} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "wasm-opt could not optimise ${WASM} (${rc})")
endif()
# terser finds the modules it needs itself through NODE_PATH, beside it.
execute_process(COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${TERSER} ${NODE} ${WEB}/embed-wasm.mjs ${SCRIPT} ${FINAL_WASM}
                        ${SITE}/${NAME}.js ${TERSER} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "could not write ${SITE}/${NAME}.js (${rc})")
endif()
file(COPY_FILE ${ICON} ${SITE}/${NAME}.svg)
file(READ ${WEB}/page.html.in template)
string(CONFIGURE "${template}" page @ONLY)
file(WRITE ${SITE}/${NAME}.html "${page}")
