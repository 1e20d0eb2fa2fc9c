# Helpers that keep each folder's CMakeLists.txt to a list of files and dependencies.

# Adds every immediate sub-folder that has a CMakeLists.txt.
function(playroom_add_subfolders)
  # Globbing the CMakeLists.txt files (not the folders) notices a folder the moment it joins the build.
  file(GLOB lists CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  list(SORT lists)
  foreach(list_file IN LISTS lists)
    get_filename_component(child "${list_file}" DIRECTORY)
    add_subdirectory(${child})
  endforeach()
endfunction()

# playroom_library(<target> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# One library per folder; the include root is the repository, so includes read "engine/core/log.h".
function(playroom_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  target_compile_definitions(${target} PRIVATE PLAYROOM_RES_DIR="${PLAYROOM_RES_DIR}")
endfunction()

# playroom_test(<target> SOURCES ... DEPS ...): one GoogleTest program, every case listed by ctest.
function(playroom_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE playroom_test_support ${ARG_DEPS})
  target_compile_definitions(${target} PRIVATE PLAYROOM_RES_DIR="${PLAYROOM_RES_DIR}"
                                              PLAYROOM_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_dependencies(${target} bake)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       WORKING_DIRECTORY "${CMAKE_BINARY_DIR}")
endfunction()
