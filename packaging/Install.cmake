# Install rules and the Debian package. The layout follows GNUInstallDirs: the program in bin/,
# the game's data in share/starlock/ (found at run time as ../share/starlock beside the program),
# and the desktop entry, icons, AppStream metadata, manual page and licences where desktops,
# software centres and man look for them. docs/install.md says how to install and package.
include(GNUInstallDirs)

# DejaVu comes from Debian's fonts-dejavu-core when it is installed: the game's fonts/ then
# holds links to the system's copies instead of a second copy of each file.
set(STARLOCK_SYSTEM_FONT_DIR "/usr/share/fonts/truetype/dejavu")
set(system_fonts_default OFF)
if(EXISTS "${STARLOCK_SYSTEM_FONT_DIR}/DejaVuSans.ttf" AND EXISTS "${STARLOCK_SYSTEM_FONT_DIR}/DejaVuSans-Bold.ttf")
    set(system_fonts_default ON)
endif()
option(STARLOCK_SYSTEM_FONTS "Install links to the system's DejaVu fonts (fonts-dejavu-core) instead of copies"
       ${system_fonts_default})

install(TARGETS starlock RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

set(data_dir "${CMAKE_INSTALL_DATADIR}/starlock")
# Everything the game loads; the SVG sources, the art notes, the test scenes and the licences
# (installed with the documentation) stay behind.
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/" DESTINATION "${data_dir}"
        PATTERN "art" EXCLUDE
        PATTERN "ART.md" EXCLUDE
        PATTERN "LICENSE-*" EXCLUDE
        PATTERN "scenes/tests" EXCLUDE
        PATTERN "fonts" EXCLUDE)
set(fonts DejaVuSans.ttf DejaVuSans-Bold.ttf)
if(STARLOCK_SYSTEM_FONTS)
    # Relative links when the game goes to /usr with the fonts; absolute ones from anywhere else.
    foreach(font IN LISTS fonts)
        install(CODE "
            set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${data_dir}/fonts/${font}\")
            if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\" AND \"${data_dir}\" STREQUAL \"share/starlock\")
                set(target \"../../fonts/truetype/dejavu/${font}\")
            else()
                set(target \"${STARLOCK_SYSTEM_FONT_DIR}/${font}\")
            endif()
            file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${data_dir}/fonts\")
            message(STATUS \"Installing: \${link} -> \${target}\")
            file(CREATE_LINK \"\${target}\" \"\${link}\" SYMBOLIC)")
    endforeach()
else()
    foreach(font IN LISTS fonts)
        install(FILES "${CMAKE_SOURCE_DIR}/assets/fonts/${font}" DESTINATION "${data_dir}/fonts")
    endforeach()
endif()

# Desktop integration.
install(FILES "${CMAKE_SOURCE_DIR}/packaging/starlock.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_SOURCE_DIR}/packaging/com.quorvant.starlock.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/packaging/icons/hicolor" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")
install(FILES "${CMAKE_SOURCE_DIR}/assets/art/app_icon.svg" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
        RENAME starlock.svg)

# The manual page, written by the game itself from its option table (as --help is).
set(man_page "${CMAKE_BINARY_DIR}/starlock.6")
add_custom_command(
    OUTPUT "${man_page}.gz"
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:starlock> --man-page > "${man_page}"
    COMMAND gzip -9nf -k "${man_page}"
    DEPENDS starlock
    COMMENT "Writing the manual page starlock.6")
add_custom_target(starlock_man_page ALL DEPENDS "${man_page}.gz")
install(FILES "${man_page}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")

# Licences and the changelog, in Debian's form (which serves any other system as well).
function(starlock_copyright_text file out)
    file(READ "${file}" text)
    string(REGEX REPLACE "\n+$" "" text "${text}")
    string(REGEX REPLACE "\n\n" "\n.\n" text "${text}")
    string(REGEX REPLACE "\n\n" "\n.\n" text "${text}")  # runs of blank lines
    string(REGEX REPLACE "\n" "\n " text "${text}")
    set(${out} " ${text}" PARENT_SCOPE)
endfunction()
file(READ "${CMAKE_SOURCE_DIR}/LICENSE" licence)
string(FIND "${licence}" "Permission is hereby granted" mit_start)
string(SUBSTRING "${licence}" ${mit_start} -1 mit_text)
file(WRITE "${CMAKE_BINARY_DIR}/packaging/MIT.txt" "${mit_text}")
starlock_copyright_text("${CMAKE_BINARY_DIR}/packaging/MIT.txt" STARLOCK_MIT_TEXT)
starlock_copyright_text("${CMAKE_SOURCE_DIR}/assets/LICENSE-CC-BY-SA-4.0.txt" STARLOCK_CC_BY_SA_TEXT)
file(READ "${CMAKE_SOURCE_DIR}/assets/fonts/LICENSE-DejaVu.txt" dejavu)
string(FIND "${dejavu}" "Files: *\n" fonts_start)
string(FIND "${dejavu}" "\n\nFiles: debian/" fonts_end)
math(EXPR fonts_length "${fonts_end} - ${fonts_start}")
string(SUBSTRING "${dejavu}" ${fonts_start} ${fonts_length} STARLOCK_FONTS_COPYRIGHT)
string(REPLACE "Files: *\n" "Files: assets/fonts/*\n" STARLOCK_FONTS_COPYRIGHT "${STARLOCK_FONTS_COPYRIGHT}")
string(REGEX REPLACE " +\n" "\n" STARLOCK_FONTS_COPYRIGHT "${STARLOCK_FONTS_COPYRIGHT}")
configure_file("${CMAKE_SOURCE_DIR}/packaging/copyright.in" "${CMAKE_BINARY_DIR}/packaging/copyright" @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             "${CMAKE_SOURCE_DIR}/LICENSE" "${CMAKE_SOURCE_DIR}/assets/LICENSE-CC-BY-SA-4.0.txt"
             "${CMAKE_SOURCE_DIR}/assets/fonts/LICENSE-DejaVu.txt" "${CMAKE_SOURCE_DIR}/packaging/changelog")
execute_process(COMMAND gzip -9n -c "${CMAKE_SOURCE_DIR}/packaging/changelog"
                OUTPUT_FILE "${CMAKE_BINARY_DIR}/packaging/changelog.gz" COMMAND_ERROR_IS_FATAL ANY)
set(doc_dir "${CMAKE_INSTALL_DATADIR}/doc/starlock")
install(FILES "${CMAKE_BINARY_DIR}/packaging/copyright" "${CMAKE_BINARY_DIR}/packaging/changelog.gz"
        DESTINATION "${doc_dir}")

# The Debian package: cpack -G DEB in the build folder (tools/package.sh builds one and checks it).
# libcurl and SDL_mixer are opened at run time (dlopen), so dpkg-shlibdeps cannot see them in
# the program: their packages are named here, read from the libraries the build found.
function(starlock_library_package target out)
    get_target_property(file ${target} LOCATION)
    file(REAL_PATH "${file}" real)
    get_filename_component(folder "${real}" DIRECTORY)
    # The soname's file (libcurl.so.4), whose package is the run-time one, not the -dev one.
    execute_process(COMMAND "${CMAKE_OBJDUMP}" -p "${real}" OUTPUT_VARIABLE dump ERROR_QUIET)
    string(REGEX MATCH "SONAME +([^ \n]+)" found "${dump}")
    set(runtime "${folder}/${CMAKE_MATCH_1}")
    execute_process(COMMAND dpkg-query -S "${runtime}" OUTPUT_VARIABLE owner ERROR_QUIET RESULT_VARIABLE failed)
    if(failed OR NOT owner)
        message(WARNING "no Debian package holds ${runtime}: the package will not depend on it")
        set(${out} "" PARENT_SCOPE)
        return()
    endif()
    string(REGEX REPLACE "[:,].*" "" owner "${owner}")
    set(${out} "${owner}" PARENT_SCOPE)
endfunction()
starlock_library_package(CURL::libcurl curl_package)
starlock_library_package(SDL2_mixer::SDL2_mixer mixer_package)
set(depends ${curl_package} ${mixer_package})
if(STARLOCK_SYSTEM_FONTS)
    list(APPEND depends fonts-dejavu-core)
endif()
list(JOIN depends ", " depends)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME starlock)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Starlock team")
set(CPACK_PACKAGE_CONTACT "The Starlock team <team@quorvant.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "physics puzzle-platformer with star-locked doors")
# Lines of at most 80 characters, as Debian's control files want them.
set(CPACK_PACKAGE_DESCRIPTION
    "Guide one small explorer through hand-built levels under real physics: work\n"
    "buttons, levers, doors and platforms, dodge bombs, lasers and enemies, and\n"
    "collect enough stars to open the star-locked exit door.\n"
    "\n"
    "Plays with the keyboard, a gamepad, or a mouse or touch screen.")
string(CONCAT CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                                WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quorvant.example/starlock")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${depends}")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_SOURCE_DIR}/packaging/DebianLayout.cmake")
include(CPack)
