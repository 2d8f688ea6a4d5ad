# The browser build's toolchain: the installed Emscripten's own file, found through em-config so
# that no install path is written down here.
find_program(TABULO_EM_CONFIG em-config REQUIRED)
execute_process(COMMAND ${TABULO_EM_CONFIG} EMSCRIPTEN_ROOT OUTPUT_VARIABLE tabulo_emscripten_root
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
include(${tabulo_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake)
