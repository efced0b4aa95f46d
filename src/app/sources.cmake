# The main window, the splash, the version window and the program's run
# need Windows; the entry (Quorvel.cpp) is the exe's own.
list(APPEND QUORVEL_WIN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Open.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Program.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Ver.cpp)
