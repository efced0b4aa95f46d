# The clock renderers: platform-free, drawing through base/Canvas.h.
list(APPEND QUORVEL_CORE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/ClockRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmoothCanvas.cpp ${CMAKE_CURRENT_LIST_DIR}/SmoothTarget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModeTarget.cpp)
# The main window's rendering members need Windows.
list(APPEND QUORVEL_WIN_SOURCES ${CMAKE_CURRENT_LIST_DIR}/MainFormRender.cpp)
