# cmake -DIN=<source.json> -DOUT=<resource.json> -P bake_config.cmake
# Copies one configuration asset after checking that it is a JSON object.
file(READ "${IN}" text)
string(JSON kind ERROR_VARIABLE error TYPE "${text}")
if(error OR NOT kind STREQUAL "OBJECT")
  message(FATAL_ERROR "${IN} is not a JSON object: ${error}")
endif()
get_filename_component(folder "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
file(WRITE "${OUT}" "${text}")
