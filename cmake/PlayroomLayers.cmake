# The include graph is the architecture. Every file in a folder that holds a target (its headers too) may
# include headers only from its own folder and from the folders of the targets it may use: the ones it links,
# and what those pass on publicly (CMake's usage requirements, so target_link_libraries is the one truth).
# A wrong include fails the build of its target with the file, the include and the rule; a cycle between
# targets, or engine/ linking game/, fails the configure step.
#
# playroom_check_layers(<folder>...) runs once after every target is defined; it checks the targets whose
# folders lie under the given folders of the repository.

set(PLAYROOM_LAYERS_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/check_includes.cmake")

# Headers of the libraries we build against, by the first part of their include path, and the imported
# target that must be in reach to include them. Headers of the system and the standard library are free.
set(PLAYROOM_LAYERS_PACKAGE_HEADERS
  "SDL.h=PkgConfig::SDL2" "SDL_ttf.h=PkgConfig::SDL2_TTF" "sndfile.h=PkgConfig::SNDFILE"
  "png.h=PNG::PNG" "fribidi.h=PkgConfig::FRIBIDI" "openssl=OpenSSL::Crypto" "nlohmann=nlohmann_json::nlohmann_json"
  "fmt=fmt::fmt" "cairo.h=PkgConfig::CAIRO" "librsvg=PkgConfig::RSVG" "libxml=PkgConfig::LIBXML2"
  "espeak-ng=PkgConfig::ESPEAK_NG" "gtest=GTest::gtest" "gmock=GTest::gmock" "benchmark=benchmark::benchmark")

# _playroom_layers_name(<target> <out>): the target an alias stands for, else the name itself.
function(_playroom_layers_name target out)
  set(name "${target}")
  if(TARGET "${target}")
    get_target_property(aliased "${target}" ALIASED_TARGET)
    if(aliased)
      set(name "${aliased}")
    endif()
  endif()
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

# _playroom_layers_deps(<target> <property> <out>): the targets a link property names; with
# DROP_LINK_ONLY, private dependencies of a static library ($<LINK_ONLY:...>) are left out.
function(_playroom_layers_deps target property out)
  cmake_parse_arguments(ARG "DROP_LINK_ONLY" "" "" ${ARGN})
  set(deps)
  get_target_property(items "${target}" ${property})
  if(items)
    foreach(item IN LISTS items)
      if(item MATCHES "^\\$<LINK_ONLY:(.+)>$")
        if(ARG_DROP_LINK_ONLY)
          continue()
        endif()
        set(item "${CMAKE_MATCH_1}")
      endif()
      if(TARGET "${item}")
        _playroom_layers_name("${item}" name)
        list(APPEND deps "${name}")
      endif()
    endforeach()
  endif()
  list(REMOVE_DUPLICATES deps)
  set(${out} "${deps}" PARENT_SCOPE)
endfunction()

# _playroom_layers_usage(<target> <out>): the target and everything its public dependencies pass on.
function(_playroom_layers_usage target out)
  get_property(known GLOBAL PROPERTY "_PLAYROOM_LAYERS_USAGE_${target}" SET)
  if(known)
    get_property(result GLOBAL PROPERTY "_PLAYROOM_LAYERS_USAGE_${target}")
    set(${out} "${result}" PARENT_SCOPE)
    return()
  endif()
  set(result "${target}")
  _playroom_layers_deps("${target}" INTERFACE_LINK_LIBRARIES public DROP_LINK_ONLY)
  foreach(dep IN LISTS public)
    _playroom_layers_usage("${dep}" passed)
    list(APPEND result ${passed})
  endforeach()
  list(REMOVE_DUPLICATES result)
  set_property(GLOBAL PROPERTY "_PLAYROOM_LAYERS_USAGE_${target}" "${result}")
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# _playroom_layers_all_deps(<target> <out>): every target a target links, publicly or privately.
function(_playroom_layers_all_deps target out)
  set(deps)
  get_target_property(type "${target}" TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    _playroom_layers_deps("${target}" LINK_LIBRARIES deps)
  endif()
  _playroom_layers_deps("${target}" INTERFACE_LINK_LIBRARIES public)
  list(APPEND deps ${public})
  list(REMOVE_DUPLICATES deps)
  set(${out} "${deps}" PARENT_SCOPE)
endfunction()

# _playroom_layers_visit(<target> <path>): a depth-first walk over the checked targets that stops the
# configure step at the first cycle, naming it.
function(_playroom_layers_visit target path)
  get_property(done GLOBAL PROPERTY "_PLAYROOM_LAYERS_DONE_${target}")
  if(done)
    return()
  endif()
  list(APPEND path "${target}")
  get_property(checked GLOBAL PROPERTY _PLAYROOM_LAYERS_TARGETS)
  _playroom_layers_all_deps("${target}" deps)
  foreach(dep IN LISTS deps)
    if(NOT dep IN_LIST checked)
      continue()
    endif()
    if(dep IN_LIST path)
      list(FIND path "${dep}" start)
      list(SUBLIST path ${start} -1 cycle)
      list(APPEND cycle "${dep}")
      list(JOIN cycle " -> " text)
      message(FATAL_ERROR "Layers: the targets link in a cycle: ${text}. Layers are one-way: move the shared "
                          "code down into a library both can link.")
    endif()
    _playroom_layers_visit("${dep}" "${path}")
  endforeach()
  set_property(GLOBAL PROPERTY "_PLAYROOM_LAYERS_DONE_${target}" TRUE)
endfunction()

# _playroom_layers_collect(<dir>): every target defined in a directory and below, in definition order.
function(_playroom_layers_collect dir)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  set_property(GLOBAL APPEND PROPERTY _PLAYROOM_LAYERS_ALL ${targets})
  get_property(children DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    _playroom_layers_collect("${child}")
  endforeach()
endfunction()

function(playroom_check_layers)
  set(roots ${ARGN})
  _playroom_layers_collect("${CMAKE_SOURCE_DIR}")
  get_property(all GLOBAL PROPERTY _PLAYROOM_LAYERS_ALL)

  # One owner per folder: its first library, else its first program. The owner's rule covers every file
  # in the folder (not its sub-folders, which are their own layers).
  set(checked)
  foreach(target IN LISTS all)
    get_target_property(type "${target}" TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|INTERFACE_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(dir "${target}" SOURCE_DIR)
    file(RELATIVE_PATH folder "${CMAKE_SOURCE_DIR}" "${dir}")
    set(inside FALSE)
    foreach(root IN LISTS roots)
      if(folder STREQUAL root OR folder MATCHES "^${root}/")
        set(inside TRUE)
      endif()
    endforeach()
    if(NOT inside)
      continue()
    endif()
    get_property(owner GLOBAL PROPERTY "_PLAYROOM_LAYERS_OWNER_${folder}")
    if(owner)
      get_target_property(owner_type "${owner}" TYPE)
      if(NOT owner_type STREQUAL "EXECUTABLE" OR type STREQUAL "EXECUTABLE")
        continue()
      endif()
      list(REMOVE_ITEM checked "${owner}")
    endif()
    set_property(GLOBAL PROPERTY "_PLAYROOM_LAYERS_OWNER_${folder}" "${target}")
    set_property(TARGET "${target}" PROPERTY PLAYROOM_LAYER_FOLDER "${folder}")
    list(APPEND checked "${target}")
  endforeach()
  set_property(GLOBAL PROPERTY _PLAYROOM_LAYERS_TARGETS "${checked}")

  foreach(target IN LISTS checked)
    _playroom_layers_visit("${target}" "")
  endforeach()

  set(rules_dir "${CMAKE_BINARY_DIR}/layers")
  # Rules of targets that are gone would only mislead whoever reads the folder.
  file(GLOB old_rules "${rules_dir}/*.cmake")
  foreach(old IN LISTS old_rules)
    get_filename_component(old_target "${old}" NAME_WE)
    if(NOT old_target IN_LIST checked)
      file(REMOVE "${old}")
    endif()
  endforeach()
  foreach(target IN LISTS checked)
    get_target_property(folder "${target}" PLAYROOM_LAYER_FOLDER)
    set(allowed "${target}")
    _playroom_layers_all_deps("${target}" deps)
    foreach(dep IN LISTS deps)
      _playroom_layers_usage("${dep}" passed)
      list(APPEND allowed ${passed})
    endforeach()
    list(REMOVE_DUPLICATES allowed)

    set(folders "${folder}")
    set(packages)
    foreach(dep IN LISTS allowed)
      get_target_property(dep_folder "${dep}" PLAYROOM_LAYER_FOLDER)
      if(dep_folder)
        list(APPEND folders "${dep_folder}")
        if(folder MATCHES "^engine(/|$)" AND NOT dep_folder MATCHES "^engine(/|$)")
          message(FATAL_ERROR "Layers: ${target} (${folder}) links ${dep} (${dep_folder}); the engine never "
                              "builds on the game or the tools.")
        endif()
      else()
        list(APPEND packages "${dep}")
      endif()
    endforeach()
    list(REMOVE_DUPLICATES folders)
    list(SORT folders)

    file(GLOB files CONFIGURE_DEPENDS LIST_DIRECTORIES false
         "${CMAKE_SOURCE_DIR}/${folder}/*.h" "${CMAKE_SOURCE_DIR}/${folder}/*.hpp" "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
    list(SORT files)
    set(rules "${rules_dir}/${target}.cmake")
    set(stamp "${rules_dir}/${target}.stamp")
    file(CONFIGURE OUTPUT "${rules}" @ONLY CONTENT
"set(LAYER_TARGET \"${target}\")
set(LAYER_ROOT \"${CMAKE_SOURCE_DIR}\")
set(LAYER_FILES \"${files}\")
set(LAYER_FOLDERS \"${folders}\")
set(LAYER_PACKAGES \"${packages}\")
set(LAYER_PACKAGE_HEADERS \"${PLAYROOM_LAYERS_PACKAGE_HEADERS}\")
set(LAYER_STAMP \"${stamp}\")
")
    add_custom_command(
      OUTPUT "${stamp}"
      COMMAND "${CMAKE_COMMAND}" -DRULES=${rules} -P "${PLAYROOM_LAYERS_SCRIPT}"
      DEPENDS ${files} "${rules}" "${PLAYROOM_LAYERS_SCRIPT}"
      COMMENT "Checking the includes of ${folder}"
      VERBATIM)
    add_custom_target(${target}_layers ALL DEPENDS "${stamp}")
    get_target_property(type "${target}" TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      # The check comes before the target's own compile steps, so a wrong include fails first and by name.
      add_dependencies(${target} ${target}_layers)
    endif()
  endforeach()
endfunction()
