# Precompiled headers: the Qt and standard headers nearly every file includes, parsed once for the
# whole project instead of once per file. Every library and test reuses the one header; a library
# that needs more of its own gets its own. They only make the build faster: every file still
# includes what it uses, and TAMRIK_PCH=OFF builds without them to prove it.
option(TAMRIK_PCH "Precompile the headers every library includes" ON)
option(TAMRIK_UNITY "Build each library as one file" ON)

# Qt Test's headers stay out: their definitions name each test's folder, and gcc refuses a
# precompiled header made with other definitions of a name it uses.
set(TAMRIK_PCH_CORE_HEADERS
    <QByteArray> <QDateTime> <QHash> <QJsonArray> <QJsonDocument> <QJsonObject> <QJsonValue>
    <QList> <QObject> <QString> <QStringList> <QVariant>
    <QSqlDatabase> <QSqlError> <QSqlQuery>
    <functional> <memory> <optional> <vector>)
set(TAMRIK_PCH_HEADERS ${TAMRIK_PCH_CORE_HEADERS}
    <QBoxLayout> <QComboBox> <QGridLayout> <QLabel> <QLineEdit> <QPainter> <QPointer>
    <QPushButton> <QTimer> <QWidget>)

if(TAMRIK_PCH)
    # gcc uses a precompiled header only where the same macros are defined, so every file gets the
    # definitions of all the Qt modules the project uses. Only Qt Test's headers read them.
    add_compile_definitions(QT_CORE_LIB QT_GUI_LIB QT_WIDGETS_LIB QT_NETWORK_LIB QT_SQL_LIB
        QT_SVG_LIB QT_PRINTSUPPORT_LIB QT_CONCURRENT_LIB)
    # Holds no code: it makes the shared header, which every other target reuses.
    add_library(tamrik_precompiled OBJECT "${CMAKE_CURRENT_LIST_DIR}/precompiled.cpp")
    target_link_libraries(tamrik_precompiled PRIVATE Qt6::Widgets Qt6::Sql)
    set_target_properties(tamrik_precompiled PROPERTIES AUTOMOC OFF)
    target_precompile_headers(tamrik_precompiled PRIVATE ${TAMRIK_PCH_HEADERS})
endif()

# tamrik_precompile_headers(target [HEADER…]): the shared precompiled header, or with headers of
# the target's own, a header of its own: them and the Qt Core, Sql and standard ones. A library
# is also built as one file (a unity build), so the inline functions and templates its files
# share are compiled once: at -O2 that nearly halves the time of compiling them apart.
function(tamrik_precompile_headers target)
    if(TAMRIK_PCH AND ARGN)
        target_precompile_headers(${target} PRIVATE ${TAMRIK_PCH_CORE_HEADERS} ${ARGN})
    elseif(TAMRIK_PCH)
        target_precompile_headers(${target} REUSE_FROM tamrik_precompiled)
    endif()
    # The sources include their own moc output, which leaves the generated moc file empty or
    # nearly so: loading the precompiled header would be most of its compile time.
    get_target_property(binary_dir ${target} BINARY_DIR)
    set_source_files_properties("${binary_dir}/${target}_autogen/mocs_compilation.cpp"
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    get_target_property(type ${target} TYPE)
    if(TAMRIK_UNITY AND NOT type STREQUAL "EXECUTABLE")
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
    endif()
endfunction()
