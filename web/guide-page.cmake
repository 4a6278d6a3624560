# The page's guide from the guide's sources, docs/guide.en.md and docs/guide.ru.md, which
# README.md's guide is copied from (scripts/update-guide): writes the page with each language's
# guide in place of its `<!-- guide -->` line. cmark-gfm reads them as GitHub does README, tables
# and all; the pictures' paths stay as they are, as the page has docs/guide/ as guide/.
#   cmake -DCMARK_GFM=... -DPAGE=... -DGUIDE_en=... -DGUIDE_ru=... -DOUTPUT=... -P guide-page.cmake
cmake_minimum_required(VERSION 3.20)

set(title_en "How to play Tessaril")
set(title_ru "Как играть в Tessaril")

file(READ ${PAGE} page)
set(marker "<!-- guide -->")
string(FIND "${page}" "${marker}" first)
string(FIND "${page}" "${marker}" last REVERSE)
if(first EQUAL -1 OR NOT first EQUAL last)
  message(FATAL_ERROR "${PAGE}: not one ${marker} line")
endif()

set(sections)
foreach(language en ru)
  set(source ${GUIDE_${language}})
  execute_process(COMMAND ${CMARK_GFM} --extension table ${source}
    OUTPUT_VARIABLE html ERROR_VARIABLE error RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${source}: cmark-gfm failed (${status}): ${error}")
  endif()
  # cmark-gfm leaves HTML written in the Markdown out of the page, which GitHub would show.
  if(html MATCHES "raw HTML omitted")
    message(FATAL_ERROR "${source}: HTML the page leaves out; say it in Markdown")
  endif()
  string(APPEND sections "<div class=\"guide\" lang=\"${language}\" hidden>\n"
    "<h2>${title_${language}}</h2>\n${html}</div>\n")
endforeach()
string(REPLACE "${marker}" "<section id=\"guide\">\n${sections}</section>" page "${page}")
file(WRITE ${OUTPUT} "${page}")
