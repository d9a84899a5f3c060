# Writes OUT (and touches STAMP): every dotted name that the sources under ROOT spell out as a string literal
# ("ironSource.appKey", or "ironSource.revenue." for a family), one C++ string literal per line. It is
# the game's list of known settings, built from the code that reads them, so that a new setting needs
# no list to update; a literal that is no setting (a file name) only makes the check more lenient.
file(GLOB_RECURSE sources ${ROOT}/engine/*.cpp ${ROOT}/engine/*.h ${ROOT}/game/*.cpp ${ROOT}/game/*.h
     ${ROOT}/frontend/*.cpp ${ROOT}/frontend/*.h ${ROOT}/app/*.cpp ${ROOT}/app/*.h)
set(names "")
foreach(source IN LISTS sources)
  file(STRINGS ${source} lines REGEX "\"[A-Za-z_][A-Za-z0-9_]*\\.[A-Za-z_]")
  foreach(line IN LISTS lines)
    string(REGEX MATCHALL "\"[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)+\\.?\"" found "${line}")
    list(APPEND names ${found})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
list(JOIN names ",\n" text)
set(text "// Generated from the sources by tools/cmake/KnownSettingNames.cmake.\n${text},\n")
# Rewritten only when it changes, so that an edit elsewhere rebuilds nothing.
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUT} "${text}")
endif()
file(TOUCH ${STAMP})
