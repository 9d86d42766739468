# cmake -DQUELLEN=<src folder> -P namen_pruefen.cmake
# Fails when two source files under src/ share a name (each program's main.cpp aside): a name
# then no longer says which file is meant, in an include, a message or a search.
cmake_minimum_required(VERSION 3.25)

file(GLOB_RECURSE dateien RELATIVE ${QUELLEN} ${QUELLEN}/*.h ${QUELLEN}/*.cpp)
set(fehler "")
foreach(datei ${dateien})
    get_filename_component(name ${datei} NAME)
    if(name STREQUAL "main.cpp")
        continue()
    endif()
    string(MAKE_C_IDENTIFIER "${name}" schluessel)
    if(DEFINED ort_${schluessel})
        string(APPEND fehler "  ${name}: ${ort_${schluessel}} and ${datei}\n")
    else()
        set(ort_${schluessel} ${datei})
    endif()
endforeach()

if(fehler)
    message(FATAL_ERROR "Source files that share a name:\n${fehler}")
endif()
list(LENGTH dateien anzahl)
message(STATUS "${anzahl} files, each name once")
