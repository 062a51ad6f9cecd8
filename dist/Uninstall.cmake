# Removes the files that `make install` put under $DESTDIR and PREFIX, and nothing else: the ones
# named in LIST (installed-files.txt of the build folder), whose absolute entries are taken as
# they stand and whose relative ones lie under PREFIX. Folders stay, since others may share them.
#
#   DESTDIR=... cmake -DPREFIX=/usr/local -DLIST=build/installed-files.txt -P dist/Uninstall.cmake
if(NOT PREFIX OR NOT LIST)
    message(FATAL_ERROR "usage: cmake -DPREFIX=DIR -DLIST=FILE -P Uninstall.cmake")
endif()
if(NOT EXISTS "${LIST}")
    message(FATAL_ERROR "${LIST} is missing: configure the build first (make build)")
endif()

file(STRINGS "${LIST}" entries)
foreach(entry IN LISTS entries)
    if(IS_ABSOLUTE "${entry}")
        set(path "$ENV{DESTDIR}${entry}")
    else()
        set(path "$ENV{DESTDIR}${PREFIX}/${entry}")
    endif()
    if(NOT EXISTS "${path}" AND NOT IS_SYMLINK "${path}")
        message(STATUS "Not installed: ${path}")
        continue()
    endif()
    message(STATUS "Removing: ${path}")
    file(REMOVE "${path}")
    if(EXISTS "${path}" OR IS_SYMLINK "${path}")
        message(FATAL_ERROR "cannot remove ${path}")
    endif()
endforeach()
