#include "picture/PictureLog.h"

// Warnings and worse stay on, as for every category; nothing here logs at those levels.
Q_LOGGING_CATEGORY(PictureLog, "vestamoor.picture", QtWarningMsg)
