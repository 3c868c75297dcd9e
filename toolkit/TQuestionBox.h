#pragma once

#include <QString>
#include <QStringList>
#include <functional>

/// A modal question: a caption, a message and a button for each answer. Escape, or closing the
/// box, gives the answer that changes least.
class TQuestionBox {
public:
    /// Receives the question instead of the box while it is installed, and answers it.
    using THook = std::function<int(const QString& caption, const QString& message,
                                    const QStringList& answers, int escape)>;

    /// Asks `message` under `caption` and answers the index of the button chosen from
    /// `answers`; `escape` for Escape or a closed box. The first button is the default.
    static int Ask(const QString& caption, const QString& message, const QStringList& answers,
                   int escape);
    /// Installs `hook` (an empty one brings the box back) and answers the one it replaces.
    static THook SetHook(THook hook);
};
