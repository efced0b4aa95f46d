# The Win32 layer: everything in win/ needs Windows.
file(GLOB win_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
list(APPEND QUORVEL_WIN_SOURCES ${win_sources})
