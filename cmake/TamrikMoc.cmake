# moc writes a class's meta-object from the class's own declaration, reading the headers it
# includes only to learn which other classes are QObjects. Following those includes down into
# the standard library took more than half of every moc run (107 s of a clean optimised build,
# 45 s without) and changes nothing it writes. Every target's moc therefore runs without the
# compiler's own include folders; the Qt and project folders stay.
if(UNIX)
    get_target_property(TAMRIK_REAL_MOC Qt6::moc LOCATION)
    set(TAMRIK_MOC_SKIPPED "")
    foreach(dir IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
        string(APPEND TAMRIK_MOC_SKIPPED " [\"${dir}\"]=1")
    endforeach()
    set(TAMRIK_MOC "${CMAKE_BINARY_DIR}/moc-without-compiler-headers")
    configure_file("${CMAKE_CURRENT_LIST_DIR}/moc-without-compiler-headers.in" "${TAMRIK_MOC}"
        @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
        WORLD_READ WORLD_EXECUTE)
endif()

# tamrik_use_lean_moc(DIR): every target of DIR and the folders below it that runs moc uses the
# wrapper. Called once, after every target exists.
function(tamrik_use_lean_moc dir)
    if(NOT TAMRIK_MOC)
        return()
    endif()
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(automoc ${target} AUTOMOC)
        if(automoc)
            set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE "${TAMRIK_MOC}")
        endif()
    endforeach()
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        tamrik_use_lean_moc("${subdir}")
    endforeach()
endfunction()
