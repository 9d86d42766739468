# Precompiled headers: the Qt and standard headers most files include. The lowest library makes
# them once and every other library and program reuses them (they all share its compile flags), so
# no file parses them again. Off for the libFuzzer build, whose libraries differ in their flags.
option(ORB_PCH "Precompile the common Qt and standard headers" ON)
set(ORB_PCH_HEADERS
    <algorithm> <functional> <memory> <optional> <string> <vector>
    <QAbstractItemView> <QAction> <QApplication> <QByteArray> <QCheckBox> <QComboBox>
    <QDateTime> <QDialog> <QDialogButtonBox> <QDir> <QElapsedTimer> <QFile> <QFileInfo>
    <QGridLayout> <QHBoxLayout> <QHash> <QIcon> <QKeyEvent> <QLabel> <QLineEdit> <QList>
    <QListWidget> <QLocale> <QMenu> <QObject> <QPainter> <QPointer> <QProcess> <QPushButton>
    <QSet> <QStandardPaths> <QString> <QStringList> <QStyle> <QTextDocument> <QTimer>
    <QTreeWidget> <QVBoxLayout> <QWidget>)

# orb_precompiled_headers(<target> [TESTS]): the target reuses the shared precompiled headers; the
# first library made (platform) makes them. TESTS: the tests' own set, which adds QtTest and is
# made by the test support library.
function(orb_precompiled_headers target)
    cmake_parse_arguments(ARG "TESTS" "" "" ${ARGN})
    if(NOT ORB_PCH OR ORB_LIBFUZZER)
        return()
    endif()
    if(ARG_TESTS)
        set(owner testsupport)
        set(headers ${ORB_PCH_HEADERS} <QtTest>)
    else()
        set(owner platform)
        set(headers ${ORB_PCH_HEADERS})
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
