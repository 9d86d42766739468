# cmake -DQUELLEN=<src folder> -P schichten_pruefen.cmake
# Fails when a file under src/<folder> includes a header of a folder that its library does not
# link, directly or through the libraries it links (the DEPS of orb_library/orb_program in each
# folder's CMakeLists.txt): so an include that goes up the layers breaks the test, not only the
# link of some program later.
cmake_minimum_required(VERSION 3.25)

file(GLOB ordner_liste LIST_DIRECTORIES true RELATIVE ${QUELLEN} ${QUELLEN}/*)
set(bibliotheken "")
foreach(ordner ${ordner_liste})
    if(IS_DIRECTORY ${QUELLEN}/${ordner} AND EXISTS ${QUELLEN}/${ordner}/CMakeLists.txt)
        list(APPEND bibliotheken ${ordner})
    endif()
endforeach()

# The libraries each folder links directly: the words of its orb_library(... DEPS ...) or
# orb_program(<name> <library>) lines that name one of our folders.
foreach(ordner ${bibliotheken})
    file(READ ${QUELLEN}/${ordner}/CMakeLists.txt text)
    string(REGEX MATCHALL "orb_(library|program)\\([^)]*\\)" aufrufe "${text}")
    set(direkt "")
    foreach(aufruf ${aufrufe})
        string(REGEX REPLACE "^orb_[a-z]+\\(|\\)$" "" worte "${aufruf}")
        string(REGEX REPLACE "[ \t\r\n]+" ";" worte "${worte}")
        list(POP_FRONT worte)
        foreach(wort ${worte})
            if(wort IN_LIST bibliotheken AND NOT wort STREQUAL ordner)
                list(APPEND direkt ${wort})
            endif()
        endforeach()
    endforeach()
    set(direkt_${ordner} ${direkt})
endforeach()

# What each folder may include: itself and everything below it, found by walking the links.
set(fehler "")
foreach(ordner ${bibliotheken})
    set(erlaubt ${ordner})
    set(offen ${direkt_${ordner}})
    while(offen)
        list(POP_FRONT offen naechster)
        if(NOT naechster IN_LIST erlaubt)
            list(APPEND erlaubt ${naechster})
            list(APPEND offen ${direkt_${naechster}})
        endif()
    endwhile()
    file(GLOB dateien ${QUELLEN}/${ordner}/*.h ${QUELLEN}/${ordner}/*.cpp)
    foreach(datei ${dateien})
        file(STRINGS ${datei} zeilen REGEX "^[ \t]*#[ \t]*include[ \t]+\"[a-z_]+/")
        foreach(zeile ${zeilen})
            string(REGEX REPLACE "^[^\"]*\"([a-z_]+)/.*$" "\\1" ziel "${zeile}")
            if(ziel IN_LIST bibliotheken AND NOT ziel IN_LIST erlaubt)
                file(RELATIVE_PATH name ${QUELLEN} ${datei})
                string(APPEND fehler "  ${name}: ${zeile}  (${ordner} links: ${erlaubt})\n")
            endif()
        endforeach()
    endforeach()
endforeach()

if(fehler)
    message(FATAL_ERROR "Includes that go up the layers:\n${fehler}")
endif()
list(LENGTH bibliotheken anzahl)
message(STATUS "${anzahl} folders, no include goes up the layers")
