# The settings record's file format and the settings dialog's rules are
# platform-free.
list(APPEND QUORVEL_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SettingValues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsCodec.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsDescription.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SetFormRules.cpp)
# The main window's load and save and the settings dialog need Windows.
list(APPEND QUORVEL_WIN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MainFormSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Set.cpp)
