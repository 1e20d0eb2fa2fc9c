# Helpers that keep each folder's CMakeLists.txt to a list of files and dependencies.

# playroom_add_subfolders([EXCEPT <folder>...]): adds every immediate sub-folder that has a CMakeLists.txt.
function(playroom_add_subfolders)
  cmake_parse_arguments(ARG "" "" "EXCEPT" ${ARGN})
  # Globbing the CMakeLists.txt files (not the folders) notices a folder the moment it joins the build.
  file(GLOB lists CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  list(SORT lists)
  foreach(list_file IN LISTS lists)
    get_filename_component(child "${list_file}" DIRECTORY)
    if(NOT child IN_LIST ARG_EXCEPT)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# The heavy headers that most of the libraries parse (the log's formatting, the JSON of every authored
# file, the standard containers), compiled once in playroom_library_pch and reused by every library. A
# precompiled header serves only units with the same definitions, so every library also defines
# _REENTRANT, as SDL's flags do (glibc is thread-safe without it: it changes nothing). The fuzz preset
# goes without: clang refuses a header precompiled without the coverage hooks some libraries get there.
set(PLAYROOM_LIBRARY_PCH_HEADERS
  <fmt/format.h> <nlohmann/json.hpp>
  <algorithm> <array> <filesystem> <functional> <map> <memory> <optional> <string> <string_view> <vector>)
set(PLAYROOM_LIBRARY_PCH OFF)
if(NOT PLAYROOM_FUZZ)
  set(PLAYROOM_LIBRARY_PCH ON)
  set(pch_source "${CMAKE_BINARY_DIR}/playroom_library_pch.cpp")
  file(CONFIGURE OUTPUT "${pch_source}" CONTENT "// The unit that compiles the libraries' precompiled header.\n")
  add_library(playroom_library_pch STATIC "${pch_source}")
  target_link_libraries(playroom_library_pch PRIVATE fmt::fmt nlohmann_json::nlohmann_json)
  target_compile_definitions(playroom_library_pch PRIVATE PLAYROOM_RES_DIR="${PLAYROOM_RES_DIR}" _REENTRANT)
  target_precompile_headers(playroom_library_pch PRIVATE ${PLAYROOM_LIBRARY_PCH_HEADERS})
endif()

# playroom_library(<target> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# One library per folder; the include root is the repository, so includes read "engine/core/log.h".
function(playroom_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  target_compile_definitions(${target} PRIVATE PLAYROOM_RES_DIR="${PLAYROOM_RES_DIR}")
  if(PLAYROOM_LIBRARY_PCH)
    target_compile_definitions(${target} PRIVATE _REENTRANT)
    target_precompile_headers(${target} REUSE_FROM playroom_library_pch)
    set_property(GLOBAL APPEND PROPERTY PLAYROOM_LIBRARIES ${target})
  endif()
endfunction()

# playroom_library_pch_exceptions(): run once every library is defined. A source built with options of its
# own (the -O3 pixel loops) would be refused the shared header: it parses its headers itself.
function(playroom_library_pch_exceptions)
  get_property(libraries GLOBAL PROPERTY PLAYROOM_LIBRARIES)
  foreach(target IN LISTS libraries)
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
      if(NOT IS_ABSOLUTE "${source}")
        set(source "${dir}/${source}")
      endif()
      get_source_file_property(options "${source}" DIRECTORY "${dir}" COMPILE_OPTIONS)
      if(options)
        set_source_files_properties("${source}" DIRECTORY "${dir}" PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      endif()
    endforeach()
  endforeach()
endfunction()

# playroom_test(<target> SOURCES ... DEPS ...): one GoogleTest program. ctest runs it whole, once per seed in
# PLAYROOM_TEST_SEEDS with its cases shuffled (a case that leans on another's leftovers fails there), as
# "<target>.seed<N>"; with PLAYROOM_TEST_PER_CASE it lists every case instead, each in its own process.
function(playroom_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE playroom_test_support ${ARG_DEPS})
  target_compile_definitions(${target} PRIVATE PLAYROOM_RES_DIR="${PLAYROOM_RES_DIR}"
                                              PLAYROOM_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_precompile_headers(${target} REUSE_FROM playroom_test_support)
  add_dependencies(${target} bake)
  if(PLAYROOM_TEST_PER_CASE)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         WORKING_DIRECTORY "${CMAKE_BINARY_DIR}")
    return()
  endif()
  foreach(seed IN LISTS PLAYROOM_TEST_SEEDS)
    add_test(NAME ${target}.seed${seed} COMMAND ${target} --gtest_shuffle --gtest_random_seed=${seed}
             WORKING_DIRECTORY "${CMAKE_BINARY_DIR}")
  endforeach()
endfunction()
