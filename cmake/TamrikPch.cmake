# Precompiled headers: the Qt and standard headers nearly every file includes, parsed once per
# library (and once for all the tests) instead of once per file. They only make the build faster:
# every file still includes what it uses, and TAMRIK_PCH=OFF builds without them to prove it.
option(TAMRIK_PCH "Precompile the headers every library includes" ON)
option(TAMRIK_UNITY "Build each library a batch of files at a time" ON)

set(TAMRIK_PCH_CORE
    <QByteArray> <QDateTime> <QHash> <QJsonArray> <QJsonDocument> <QJsonObject> <QJsonValue>
    <QList> <QObject> <QString> <QStringList> <QVariant>
    <functional> <memory> <optional> <vector>)
set(TAMRIK_PCH_WIDGETS ${TAMRIK_PCH_CORE}
    <QBoxLayout> <QComboBox> <QGridLayout> <QLabel> <QLineEdit> <QPainter> <QPointer>
    <QPushButton> <QTimer> <QWidget>)
set(TAMRIK_PCH_SERVER ${TAMRIK_PCH_CORE} <QSqlDatabase> <QSqlError> <QSqlQuery>)
set(TAMRIK_PCH_TEST ${TAMRIK_PCH_WIDGETS} <QSignalSpy> <QTest>)

# tamrik_precompile_headers(target CORE|WIDGETS|SERVER|TEST [HEADER…]): the kind's list, plus any
# header of the target's own that most of its files include. A library is also built a few files
# at a time (a unity build), so the templates they share are instantiated once per batch.
function(tamrik_precompile_headers target kind)
    if(TAMRIK_PCH)
        target_precompile_headers(${target} PRIVATE ${TAMRIK_PCH_${kind}} ${ARGN})
    endif()
    get_target_property(type ${target} TYPE)
    if(TAMRIK_UNITY AND NOT type STREQUAL "EXECUTABLE")
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON)
    endif()
endfunction()
