# Writes the site's index page: each program's name, its one-line summary and its icon, from the
# same descriptions and icons the desktop menu entries use.
set(ENTRIES "")
function(tabulo_describe program menu_name summary)
    file(READ ${DATA}/icons/${program}.svg icon)
    string(REGEX REPLACE "<!--[^>]*-->" "" icon "${icon}")
    string(REPLACE "<svg " "<svg aria-hidden=\"true\" focusable=\"false\" " icon "${icon}")
    string(STRIP "${icon}" icon)
    set(ENTRIES "${ENTRIES}<li><a href=\"${program}.html\">${icon}<span class=\"name\">${program}</span></a>\n<p>${summary}.</p></li>\n" PARENT_SCOPE)
endfunction()
include(${DATA}/programs.cmake)
file(READ ${DATA}/index.html.in template)
string(CONFIGURE "${template}" page @ONLY)
file(WRITE ${OUT} "${page}")
