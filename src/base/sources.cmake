# Everything in base/ is platform-free.
file(GLOB base_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
list(APPEND QUORVEL_CORE_SOURCES ${base_sources})
