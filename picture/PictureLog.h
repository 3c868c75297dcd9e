#pragma once

#include <QLoggingCategory>

/// The log of the picture failures that the window swallows by design: a picture note whose
/// file cannot be decoded shows no picture and no error box, and libjpeg's warnings about bytes
/// it could skip are not shown. Its messages are of info level, off unless the user asks for
/// them, as with QT_LOGGING_RULES="vestamoor.picture.info=true".
Q_DECLARE_LOGGING_CATEGORY(PictureLog)
