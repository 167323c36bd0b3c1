#pragma once

#include <QString>
#include <QStringList>

#include <variant>

namespace tamrik::server {

// The options of a configuration file as command-line arguments. Each line is "name = value",
// or a bare "name" for a switch, with the names of the command line without their dashes; blank
// lines and lines starting with "#" are skipped. Gives the arguments, or a message naming the
// first line that is not an option.
std::variant<QStringList, QString> configFileArguments(const QString &text);

// The command line with the options of the file named by --config FILE (or --config=FILE) put
// before everything else given, so that an option on the command line wins over the file.
// Gives the arguments unchanged without --config, or a message when the file is unusable.
std::variant<QStringList, QString> withConfigFile(const QStringList &arguments);

} // namespace tamrik::server
