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

# playroom_library(<target> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# One library per folder; the include root is the repository, so includes read "engine/core/log.h".
function(playroom_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  target_compile_definitions(${target} PRIVATE PLAYROOM_RES_DIR="${PLAYROOM_RES_DIR}")
endfunction()

# playroom_test(<target> SOURCES ... DEPS ... [LABELS ...] [SINGLE_CASE] [COST <seconds>]): one GoogleTest
# program. ctest runs it whole with its cases shuffled, once per seed in PLAYROOM_TEST_SEEDS, as
# "<target>.seed<N>" (a case that leans on another's leftovers fails there). ./test passes one seed made from
# the commit under test, so every commit shuffles differently and a failure repeats at that commit;
# PLAYROOM_TEST_SEEDS="1;2;3" ./test runs the seeds listed. A program of one case (SINGLE_CASE) has nothing
# to shuffle: it runs once, as "<target>". COST, about how many seconds it runs in a debug build, has ctest
# start the long programs first (a fresh build has no timings of its own), so none runs alone at the end.
# With PLAYROOM_TEST_PER_CASE ctest lists every case instead, each in its own process.
function(playroom_test target)
  cmake_parse_arguments(ARG "SINGLE_CASE" "COST" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE playroom_test_support ${ARG_DEPS})
  target_compile_definitions(${target} PRIVATE PLAYROOM_RES_DIR="${PLAYROOM_RES_DIR}"
                                              PLAYROOM_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_precompile_headers(${target} REUSE_FROM playroom_test_support)
  add_dependencies(${target} bake)
  if(PLAYROOM_TEST_PER_CASE)
    set(label_properties)
    if(ARG_LABELS)
      set(label_properties PROPERTIES LABELS "${ARG_LABELS}")
    endif()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         WORKING_DIRECTORY "${CMAKE_BINARY_DIR}" ${label_properties})
    return()
  endif()
  set(names)
  if(ARG_SINGLE_CASE)
    add_test(NAME ${target} COMMAND ${target} WORKING_DIRECTORY "${CMAKE_BINARY_DIR}")
    list(APPEND names ${target})
  else()
    foreach(seed IN LISTS PLAYROOM_TEST_SEEDS)
      add_test(NAME ${target}.seed${seed} COMMAND ${target} --gtest_shuffle --gtest_random_seed=${seed}
               WORKING_DIRECTORY "${CMAKE_BINARY_DIR}")
      list(APPEND names ${target}.seed${seed})
    endforeach()
  endif()
  if(ARG_LABELS AND names)
    set_tests_properties(${names} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
  if(ARG_COST AND names)
    set_tests_properties(${names} PROPERTIES COST ${ARG_COST})
  endif()
endfunction()
