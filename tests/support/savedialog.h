#pragma once

#include <QString>

namespace tamrik::test {

// Answers the save dialog once it opens, as a person would: types the path and presses Enter.
// proposed receives the path the dialog offered first.
void answerSaveDialog(const QString &path, QString *proposed);

} // namespace tamrik::test
