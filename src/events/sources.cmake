# Tick, chimes, alarms, session commands and the logic of the alarm windows
# are platform-free.
list(APPEND QUORVEL_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Alarms.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClockTick.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessageFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessageFlash.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Notices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Session.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowEffects.cpp)
# The main window's time-event members need Windows.
list(APPEND QUORVEL_WIN_SOURCES ${CMAKE_CURRENT_LIST_DIR}/MainFormEvents.cpp)
# The message window and the text message window.
list(APPEND QUORVEL_WIN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Message.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Textmessage.cpp)
