# Comments are written as this system's own developer would: no Pascal assignments and no
# talk of an "original" the code imitates.
include(${CMAKE_CURRENT_LIST_DIR}/source_lines.cmake)
file(GLOB_RECURSE sources ${ROOT}/app/* ${ROOT}/bench/* ${ROOT}/controls/* ${ROOT}/document/* ${ROOT}/editor/*
     ${ROOT}/fuzz/*.cpp ${ROOT}/fuzz/*.h ${ROOT}/platform/* ${ROOT}/print_window/* ${ROOT}/printing/* ${ROOT}/raster/* ${ROOT}/render/* ${ROOT}/tests/*.cpp
     ${ROOT}/tests/*.h)
fail_on_lines("comments to rewrite" "//.*(:=|[Tt]he original)" ${sources})
