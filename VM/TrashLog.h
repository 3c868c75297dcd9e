#pragma once

#include <QLoggingCategory>

/// The log of the trash: a write at the trash's deletion that failed while no one had asked to
/// hear of it (`TVMTrashFolder::OnSaveError` unassigned). Its messages are warnings, on unless
/// QT_LOGGING_RULES="vestamoor.trash.warning=false" turns them off, since a trash that could
/// not be written has lost what was deleted since it was read.
Q_DECLARE_LOGGING_CATEGORY(TrashLog)
