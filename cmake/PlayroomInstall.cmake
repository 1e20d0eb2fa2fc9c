# Installing the game: `cmake --install <build> --prefix P` lays out a desktop game under P — the program,
# its baked resources in share/playroom, the launcher entry, the icon, the AppStream description and the
# manual page — and `cpack -G DEB` packs the same tree into a Debian package.
include(GNUInstallDirs)

set(PLAYROOM_APP_ID "org.playroom.kids")
set(desktop_dir "${CMAKE_SOURCE_DIR}/assets/desktop")

# A distribution puts games in games/ under /usr; any other prefix gets bin/.
install(CODE [[
  if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    set(PLAYROOM_BIN_DIR "games")
  else()
    set(PLAYROOM_BIN_DIR "bin")
  endif()
  file(INSTALL "$<TARGET_FILE:playroom>" DESTINATION "${CMAKE_INSTALL_PREFIX}/${PLAYROOM_BIN_DIR}"
       USE_SOURCE_PERMISSIONS)
]])
install(DIRECTORY "${PLAYROOM_RES_DIR}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/playroom"
        PATTERN ".bake" EXCLUDE)

install(FILES "${desktop_dir}/${PLAYROOM_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${desktop_dir}/${PLAYROOM_APP_ID}.svg" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")

configure_file("${desktop_dir}/${PLAYROOM_APP_ID}.metainfo.xml" "${CMAKE_BINARY_DIR}/desktop/${PLAYROOM_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/desktop/${PLAYROOM_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
configure_file("${desktop_dir}/playroom.6.in" "${CMAKE_BINARY_DIR}/desktop/playroom.6" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/desktop/playroom.6" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")

# The icon at the hicolor sizes, rendered from the SVG by the screen-art bake.
set(icon_outputs)
foreach(size 48 64 128 256 512)
  set(output "${CMAKE_BINARY_DIR}/desktop/icons/${size}x${size}/${PLAYROOM_APP_ID}.png")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND playroom_bake_ui --svg "${desktop_dir}/${PLAYROOM_APP_ID}.svg" --size ${size} --out "${output}"
    DEPENDS playroom_bake_ui "${desktop_dir}/${PLAYROOM_APP_ID}.svg"
    COMMENT "Baking the ${size} px icon"
    VERBATIM)
  list(APPEND icon_outputs "${output}")
  install(FILES "${output}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
add_custom_target(bake_icons ALL DEPENDS ${icon_outputs})

# The Debian package: runtime libraries found by shlibdeps, plus the fonts the game draws its texts with.
set(CPACK_PACKAGE_NAME "playroom")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Playroom makers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzles, matching and painting for young children")
set(CPACK_PACKAGE_DESCRIPTION "Four little games for children from two to six: Mixup, Put-in, Jigsaw and Painting.\nThere is no failing and nothing to read; a small sum guards the parents' corner.")
set(CPACK_PACKAGE_CONTACT "The Playroom makers <makers@playroom.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-sil-andika, fonts-noto-core, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://playroom.example/")
set(CPACK_GENERATOR "DEB")
include(CPack)
