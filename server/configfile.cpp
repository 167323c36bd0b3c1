/*
 * Turns a configuration file into command-line arguments and splices them into the real command
 * line. withConfigFile finds the first --config option, reads that file through
 * configFileArguments, and returns the program name, then the file's options, then the remaining
 * arguments.
 */
#include "server/configfile.h"

#include <QFile>
#include <QRegularExpression>

namespace tamrik::server {

namespace {

const QString kConfigOption = QStringLiteral("--config");

} // namespace

std::variant<QStringList, QString> configFileArguments(const QString &text)
{
    static const QRegularExpression option(QStringLiteral("^([a-z][a-z0-9-]*)\\s*(?:=\\s*(.*))?$"));
    QStringList arguments;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QRegularExpressionMatch match = option.match(line);
        // A config line inside the file is refused, so one file cannot name another; the reported
        // line number counts from 1, blank and comment lines included.
        if (!match.hasMatch() || match.captured(1) == kConfigOption.mid(2))
            return QStringLiteral("Line %1 of the configuration file is not an option: %2")
                .arg(i + 1)
                .arg(line);
        arguments.append(QStringLiteral("--") + match.captured(1));
        // A "name =" line captures an empty value and still passes it as an argument; a bare name
        // passes only the option.
        if (match.hasCaptured(2))
            arguments.append(match.captured(2).trimmed());
    }
    return arguments;
}

std::variant<QStringList, QString> withConfigFile(const QStringList &arguments)
{
    QStringList rest = arguments.mid(1);
    QString path;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        // A --config with nothing after it is not taken and stays among the arguments.
        if (rest.at(i) == kConfigOption && i + 1 < rest.size()) {
            path = rest.at(i + 1);
            rest.remove(i, 2);
            break;
        }
        if (rest.at(i).startsWith(kConfigOption + u'=')) {
            path = rest.at(i).mid(kConfigOption.size() + 1);
            rest.remove(i);
            break;
        }
    }
    // An empty path, as from "--config=", returns the arguments as given.
    if (path.isEmpty())
        return arguments;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("The configuration file %1 cannot be read.").arg(path);
    std::variant<QStringList, QString> fromFile
        = configFileArguments(QString::fromUtf8(file.readAll()));
    if (const auto *error = std::get_if<QString>(&fromFile))
        return *error;
    return QStringList{arguments.value(0)} + std::get<QStringList>(fromFile) + rest;
}

} // namespace tamrik::server
