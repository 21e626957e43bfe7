# Run by CPack after the install into its staging folder, before the package is made: a Debian
# package keeps a game's program in /usr/games (Debian policy 11.11), wherever a plain install
# puts it. The game finds /usr/share/starlock from there all the same (../share/starlock).
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()
file(GLOB_RECURSE programs LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/starlock")
foreach(program IN LISTS programs)
    get_filename_component(bin "${program}" DIRECTORY)
    get_filename_component(usr "${bin}" DIRECTORY)
    file(MAKE_DIRECTORY "${usr}/games")
    file(RENAME "${program}" "${usr}/games/starlock")
    file(GLOB left "${bin}/*")
    if(NOT left)
        file(REMOVE_RECURSE "${bin}")
    endif()
    message(STATUS "CPack: the program goes to /usr/games")
endforeach()
