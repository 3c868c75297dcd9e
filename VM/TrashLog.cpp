/*
 * Defines the log category of the trash, enabled from warnings upward.
 */
#include "VM/TrashLog.h"

Q_LOGGING_CATEGORY(TrashLog, "vestamoor.trash", QtWarningMsg)
