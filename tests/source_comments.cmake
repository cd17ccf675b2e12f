# Comments are written as this system's own developer would: no Pascal assignments and no
# talk of an "original" the code imitates.
file(GLOB_RECURSE sources ${ROOT}/app/* ${ROOT}/bench/* ${ROOT}/controls/* ${ROOT}/document/* ${ROOT}/editor/*
     ${ROOT}/fuzz/*.cpp ${ROOT}/fuzz/*.h ${ROOT}/platform/* ${ROOT}/printing/* ${ROOT}/render/* ${ROOT}/tests/*.cpp
     ${ROOT}/tests/*.h)
set(found)
foreach(source ${sources})
  file(STRINGS ${source} lines REGEX "//.*(:=|[Tt]he original)")
  foreach(line ${lines})
    file(RELATIVE_PATH name ${ROOT} ${source})
    string(STRIP "${line}" line)
    list(APPEND found "${name}: ${line}")
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n" report)
  message(FATAL_ERROR "comments to rewrite:\n${report}")
endif()
