#pragma once

#include <QString>

namespace tamrik::server {

// One line of the activity log, as a write describes what it did.
struct Activity
{
    QString action;     // snake_case key, e.g. expense_recorded
    QString entityType; // an activity area, e.g. expense
    QString entityId;
    QString summary;
};

} // namespace tamrik::server
