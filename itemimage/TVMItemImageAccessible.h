#pragma once

#include <QAccessibleWidget>

class TVMItemImage;

/// What a screen reader sees of an item image button: a button named after what it stands for
/// (the special folder it jumps to, or the item selected in its tree view), which "press"
/// clicks.
class TVMItemImageAccessible : public QAccessibleWidget {
public:
    explicit TVMItemImageAccessible(TVMItemImage* button);

    /// The interface for an item image button, for QAccessible::installFactory.
    static QAccessibleInterface* Factory(const QString& className, QObject* object);

    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    TVMItemImage* Button() const;
};
