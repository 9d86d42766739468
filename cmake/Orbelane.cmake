# Precompiled headers: the Qt and standard headers most files include, in two sets. The lowest
# library makes each once and every other target reuses it (they all share its compile flags), so no
# file parses them again: platform makes the set without widgets for the libraries that link none,
# oberflaeche the set with them for everything that does. Off for the libFuzzer build, whose
# libraries differ in their flags.
option(ORB_PCH "Precompile the common Qt and standard headers" ON)
set(ORB_PCH_KERN_HEADERS
    <algorithm> <functional> <memory> <optional> <string> <vector>
    <QByteArray> <QDateTime> <QDir> <QElapsedTimer> <QFile> <QFileInfo> <QHash> <QIcon>
    <QKeyEvent> <QList> <QLocale> <QObject> <QPainter> <QPointer> <QProcess> <QSet>
    <QStandardPaths> <QString> <QStringList> <QTextDocument> <QTimer>)
set(ORB_PCH_HEADERS ${ORB_PCH_KERN_HEADERS}
    <QAbstractItemView> <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog>
    <QDialogButtonBox> <QGridLayout> <QHBoxLayout> <QLabel> <QLineEdit> <QListWidget> <QMenu>
    <QPushButton> <QStyle> <QTreeWidget> <QVBoxLayout> <QWidget>)

# orb_links_widgets(<target> <result>): whether the target links Qt Widgets, directly or through
# the libraries it links (those linked so far).
function(orb_links_widgets target result)
    set(offen ${target})
    set(gesehen "")
    set(gefunden FALSE)
    while(offen)
        list(POP_FRONT offen naechster)
        if(naechster IN_LIST gesehen)
            continue()
        endif()
        list(APPEND gesehen ${naechster})
        if(naechster STREQUAL "Qt6::Widgets")
            set(gefunden TRUE)
            break()
        endif()
        if(TARGET ${naechster})
            get_target_property(importiert ${naechster} IMPORTED)
            if(NOT importiert)
                get_target_property(bibliotheken ${naechster} LINK_LIBRARIES)
                if(bibliotheken)
                    list(APPEND offen ${bibliotheken})
                endif()
            endif()
        endif()
    endwhile()
    set(${result} ${gefunden} PARENT_SCOPE)
endfunction()

# orb_precompiled_headers(<target> [TESTS]): the target reuses the shared precompiled headers that
# fit what it links (call it after its target_link_libraries). TESTS: the tests' own sets, which
# add QtTest: the test support library makes the one without widgets, the first test that links
# widgets the one with them.
function(orb_precompiled_headers target)
    cmake_parse_arguments(ARG "TESTS" "" "" ${ARGN})
    if(NOT ORB_PCH OR ORB_LIBFUZZER)
        return()
    endif()
    orb_links_widgets(${target} widgets)
    if(ARG_TESTS AND widgets)
        get_property(owner GLOBAL PROPERTY ORB_TEST_PCH_WIDGETS)
        if(NOT owner)
            set(owner ${target})
            set_property(GLOBAL PROPERTY ORB_TEST_PCH_WIDGETS ${target})
        endif()
        set(headers ${ORB_PCH_HEADERS} <QtTest>)
    elseif(ARG_TESTS)
        set(owner testsupport)
        set(headers ${ORB_PCH_KERN_HEADERS} <QtTest>)
    elseif(widgets)
        set(owner oberflaeche)
        set(headers ${ORB_PCH_HEADERS})
    else()
        set(owner platform)
        set(headers ${ORB_PCH_KERN_HEADERS})
    endif()
    if(target STREQUAL owner)
        target_precompile_headers(${target} PRIVATE ${headers})
    else()
        target_precompile_headers(${target} REUSE_FROM ${owner})
    endif()
endfunction()

# orb_library(<name> [DEPS libs...]): a static library of every .cpp/.h in the current folder
# except main.cpp; the folder above it (src/) is the include root, so code includes "common/x.h".
function(orb_library name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    file(GLOB resources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    add_library(${name} STATIC ${sources} ${resources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    orb_precompiled_headers(${name})
    # The glob re-runs at build time, but automoc does not notice a header that is new to it:
    # when the list of sources changed, its stamp is removed so that it scans again.
    set(source_list ${CMAKE_CURRENT_BINARY_DIR}/${name}_sources.txt)
    string(JOIN "\n" source_text ${sources})
    set(old_text "")
    if(EXISTS ${source_list})
        file(READ ${source_list} old_text)
    endif()
    if(NOT old_text STREQUAL source_text)
        file(WRITE ${source_list} "${source_text}")
        file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
    endif()
endfunction()

# orb_program(<name> <library>): the executable built from main.cpp of the current folder.
function(orb_program name library)
    add_executable(${name} ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
    target_link_libraries(${name} PRIVATE ${library})
    orb_precompiled_headers(${name})
endfunction()

# orb_tests(<folder> DEPS libs...): one QtTest executable per tst_*.cpp in tests/<folder>, each a
# CTest test named <folder>/<file>, run under the offscreen platform.
function(orb_tests folder)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/tst_*.cpp)
    foreach(test_source ${tests})
        get_filename_component(base ${test_source} NAME_WE)
        set(target ${folder}_${base})
        add_executable(${target} ${test_source})
        target_link_libraries(${target} PRIVATE ${ARG_DEPS} testsupport Qt6::Test)
        orb_precompiled_headers(${target} TESTS)
        set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
        add_test(NAME ${folder}/${base} COMMAND ${target})
        set_tests_properties(${folder}/${base} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ORB_SOURCE_DIR=${PROJECT_SOURCE_DIR};ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
            TIMEOUT 300)
    endforeach()
endfunction()
